// Kestrin: start-up only. Everything else lives in the libraries.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "qt/Startup.h"

int main(int argc, char** argv) {
  (void)argc;
  // The command line is not ours to read: Qt gets only the program's name, so none of its own
  // options (-style, -platform, -reverse, ...) take effect either.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const std::unique_ptr<QApplication> application =
      qtui::CreateApplication(qtArgc, qtArgv, "Kestrin");
  if (!application) {
    return 1;
  }
  const int code = qtui::Run({QStringLiteral(":/kestrin/styles"),
                              QApplication::applicationFilePath(), QStringLiteral(KESTRIN_APP_ID)});
  // Qt 6.4's Wayland plugin can deadlock while tearing down its display (its event thread waits
  // in wl_display_read_events for a read that the main thread never finishes), and the process
  // would outlive its window. On Wayland nothing is left to do once the window is gone (the X11
  // clipboard hand-over at teardown does not apply), so the process ends without the teardown.
  // Re-check with a newer Qt: when its teardown no longer hangs under load, this can go.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
