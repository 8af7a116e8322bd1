#pragma once
// Starting Qt on a display platform without ever aborting. Qt ends the process with SIGABRT and a
// page of text when no platform plugin can be started (an unknown QT_QPA_PLATFORM, a display
// that does not answer, a framebuffer that is not there, ...); the user is owed one clear line
// and exit code 1 instead. So the application object is built with a message handler that turns
// Qt's fatal message into that line: whatever Qt actually does decides, nothing predicts it.

#include <QtGlobal>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace linuxqt {

// A message Qt gave while it tried to start a platform.
struct QtStartMessage {
  QtMsgType type;
  std::string category;
  std::string text;
};

// Why no platform could be started, in one line of bounded length, from what Qt said while it
// tried (its own words, each message's first line; the fatal one's first sentence).
std::string PlatformFailure(const std::vector<QtStartMessage>& messages);

// Builds the application object on the platform Qt picks. Where it cannot, writes
// "<program>: <why>." on standard error and either returns nullptr (the display check found no
// display, or the platform has no screen) or, when Qt gave its fatal message, ends the process
// at once with exit code 1. argc and argv must outlive the application object, as Qt requires.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const std::string& program);

}  // namespace linuxqt
