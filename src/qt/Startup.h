#pragma once
// The start-up sequence: the application title, the visual style, the main window and its logic,
// then the message loop.

#include <QString>
#include <exception>
#include <memory>
#include <string>

class QApplication;

namespace form {
class Application;
class TForm1;
}  // namespace form

namespace qtui {

class MainWindow;
class QtAnnouncer;
class QtClipboard;
class QtMessageDialogs;
class StyleManager;

inline constexpr char kStyleName[] = "Windows11 Modern Dark";

struct StartupOptions {
  // Where the executable carries its style files.
  QString styleDirectory;
  // The executable's full path; it names the application title.
  QString executablePath;
  // The desktop entry's id: the Wayland app id and the X11 window class, so that the desktop
  // shows the window with the entry's icon and name. Empty: Qt's defaults.
  QString desktopFileName = {};
};

// The running application, built in start-up order: title, style, window, logic, shown.
class Kestrin {
 public:
  // Raises whatever start-up fails with (a style that can't be loaded, ...).
  explicit Kestrin(const StartupOptions& options);
  ~Kestrin();

  MainWindow& Window() const { return *window_; }
  form::Application& Application() const { return *application_; }
  StyleManager& Styles() const { return *styles_; }

 private:
  std::unique_ptr<QtMessageDialogs> dialogs_;
  std::unique_ptr<QtClipboard> clipboard_;
  std::unique_ptr<form::Application> application_;
  std::unique_ptr<StyleManager> styles_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QtAnnouncer> announcer_;
  std::unique_ptr<form::TForm1> form_;
};

// The report of an error that ended start-up before the window existed.
QString ApplicationErrorText(const std::exception& error, const QString& moduleName);
// The text as one line for standard error: in UTF-8, what a terminal would act on or not show
// (line breaks, U+2028, direction marks) escaped, as every line that quotes outside text is.
std::string ApplicationErrorLine(const QString& text);
// Shows that report in a box captioned "Application Error" (and on standard error).
void ReportApplicationError(const std::exception& error, const QString& moduleName);

// Builds the application object on the platform Qt picks. Where no display platform can start,
// says why in one line on standard error ("<program>: ...") and returns nullptr, or ends the
// process there with exit code 1: never Qt's abort.
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv, const char* program);

// Runs the application on the existing application object until its window is closed. Returns
// the exit code: 0 after the window is closed, 1 when start-up failed.
int Run(const StartupOptions& options);

}  // namespace qtui
