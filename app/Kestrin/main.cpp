// Kestrin: start-up only. Everything else lives in the libraries.

#include <QApplication>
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
  return qtui::Run({QStringLiteral(":/kestrin/styles"), QApplication::applicationFilePath(),
                    QStringLiteral(KESTRIN_APP_ID)});
}
