// Kestrin: start-up only. Everything else lives in the libraries.

#include <QApplication>
#include <cstdio>

#include "qt/DisplayCheck.h"
#include "qt/Startup.h"

int main(int argc, char** argv) {
  (void)argc;
  if (const auto problem = qtui::DisplayProblem(qtui::CurrentDisplayEnvironment())) {
    std::fprintf(stderr, "Kestrin: %s.\n", problem->c_str());
    return 1;
  }
  // The command line is not ours to read: Qt gets only the program's name, so none of its own
  // options (-style, -platform, -reverse, ...) take effect either.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  return qtui::Run({QStringLiteral(":/kestrin/styles"), QApplication::applicationFilePath(),
                    QStringLiteral(KESTRIN_APP_ID)});
}
