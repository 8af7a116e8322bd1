// Kestrin for Windows: start-up only. Everything else lives in the libraries.

#include <windows.h>

#include "win32/Startup.h"

// The command line is not read.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
  return win32ui::Run(showCommand);
}
