// Kestrin for Windows: start-up only. Everything else lives in the libraries.

#include <windows.h>

#include "win32/Startup.h"

// The command line is not read.
// The parameters keep the names the system header declares them with.
int WINAPI wWinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/,
                    int nShowCmd) {
  return win32ui::Run(nShowCmd);
}
