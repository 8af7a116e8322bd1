// What the display check expects and what Qt then does, in the same environment: two lines,
// "check: <platform>" (or "check: none" for a problem, "check: qt" where it leaves the choice to
// Qt) and "qt: <platform>" (or "qt: none" where Qt cannot start one).

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "linuxqt/DisplayCheck.h"

namespace {

void QtGaveUp(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*text*/) {
  if (type == QtFatalMsg) {
    std::printf("qt: none\n");
    std::fflush(stdout);
    std::_Exit(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const linuxqt::DisplayChoice choice =
      linuxqt::ChooseDisplay(linuxqt::CurrentDisplayEnvironment());
  const std::string expected =
      choice.problem ? "none" : (choice.platform.empty() ? "qt" : choice.platform);
  std::printf("check: %s\n", expected.c_str());
  std::fflush(stdout);
  qInstallMessageHandler(QtGaveUp);
  const QGuiApplication application(argc, argv);
  std::printf("qt: %s\n", QGuiApplication::platformName().toUtf8().constData());
  return 0;
}
