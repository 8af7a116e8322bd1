#pragma once
// How the window opens, given the show state the process was started with: maximized or
// minimized without activation when the starter asks for those, normally for every other request
// (hidden, minimized with activation, or none), so that a start never leaves an invisible process.

#include <windows.h>

namespace win32ui {

// The ShowWindow command the window opens with, for the one the process was started with.
int StartShowCommand(int requested);

// Shows the window as StartShowCommand says. Windows may put the starter's request in place of a
// process's first ShowWindow; the window is shown again when that happened.
void ShowAtStart(HWND window, int requested);

}  // namespace win32ui
