#include "qt/Startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>

#include "core/EscapedText.h"
#include "core/FormatSettings.h"
#include "core/Utf.h"
#include "form/Application.h"
#include "form/ApplicationErrorText.h"
#include "form/TForm1.h"
#include "form/UserSeparator.h"
#include "linuxqt/PlatformStart.h"
#include "linuxqt/WindowClass.h"
#include "qt/MainWindow.h"
#include "qt/PlainMessageBox.h"
#include "qt/QtAnnouncer.h"
#include "qt/QtClipboard.h"
#include "qt/QtMessageDialogs.h"
#include "qt/QtString.h"
#include "qt/StyleManager.h"

// The icon is compiled into this static library; nothing else would pull its initialiser in.
static void InitIconResource() {
  Q_INIT_RESOURCE(icons);
}

namespace qtui {

Kestrin::Kestrin(const StartupOptions& options)
    : dialogs_(std::make_unique<QtMessageDialogs>()),
      clipboard_(std::make_unique<QtClipboard>()),
      application_(std::make_unique<form::Application>(ToU16(options.executablePath), *dialogs_)),
      styles_(std::make_unique<StyleManager>(options.styleDirectory)) {
  dialogs_->SetTitle(ToQString(application_->Title()));
  InitIconResource();
  // A separator that would make exports whose cells are not the row stops the start. A Linux
  // process's locale is fixed by its environment when it starts: nothing to follow afterwards.
  form::UseUserSeparator(rtl::TFormatSettings::UserLocaleSeparator(), u"the locale (LC_NUMERIC)");
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrin/icons/kestrin-32.png")));
  if (!options.desktopFileName.isEmpty()) {
    QGuiApplication::setDesktopFileName(options.desktopFileName);  // before any window exists
  }
  // Set before the window exists, so the window appears in the style from its first frame.
  styles_->TrySetStyle(QString::fromLatin1(kStyleName), true);
  window_ = std::make_unique<MainWindow>(*application_);
  dialogs_->SetOwner(window_.get());
  announcer_ = std::make_unique<QtAnnouncer>(*window_);
  form_ = std::make_unique<form::TForm1>(*window_, *clipboard_, *dialogs_, *announcer_);
  linuxqt::SetWindowClass(*window_, options.desktopFileName);
  window_->show();
}

Kestrin::~Kestrin() {
  form_.reset();  // unbinds the handlers before the controls go
  announcer_.reset();
  window_.reset();
}

QString ApplicationErrorText(const std::exception& error, const QString& moduleName) {
  return ToQString(form::ApplicationErrorText(error, ToU16View(moduleName)));
}

std::string ApplicationErrorLine(const QString& text) {
  return rtl::EscapeControls(rtl::ToUtf8(ToU16(text))) + "\n";
}

void ReportApplicationError(const std::exception& error, const QString& moduleName) {
  const QString text = ApplicationErrorText(error, moduleName);
  const std::string line = ApplicationErrorLine(text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  PlainMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                      QMessageBox::Ok);
  box.CentreOn(QGuiApplication::primaryScreen());  // the window, if any, is gone
  box.exec();
}

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv, const char* program) {
  return linuxqt::StartApplication(argc, argv, program);
}

int Run(const StartupOptions& options) {
  std::unique_ptr<Kestrin> kestrin;
  try {
    kestrin = std::make_unique<Kestrin>(options);
  } catch (const std::exception& error) {
    ReportApplicationError(error, QFileInfo(options.executablePath).fileName());
    return 1;
  }
  const int code = QApplication::exec();
  kestrin.reset();
  return code;
}

}  // namespace qtui
