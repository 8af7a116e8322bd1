/*
 * Reduces the requested show state to one of three commands, applies it, then compares the
 * window's real state with that command and repeats the call only if they differ.
 */
#include "win32/StartShowState.h"

namespace win32ui {

namespace {

// Whether the window stands as the command puts it.
bool ShownAs(HWND window, int command) {
  if (IsWindowVisible(window) == FALSE) {
    return false;
  }
  switch (command) {
    case SW_SHOWMAXIMIZED:
      return IsZoomed(window) != FALSE;
    case SW_SHOWMINNOACTIVE:
      return IsIconic(window) != FALSE;
    // Being visible is not enough for SW_SHOWNORMAL, since a minimized window also counts as
    // visible.
    default:
      return IsIconic(window) == FALSE && IsZoomed(window) == FALSE;
  }
}

}  // namespace

int StartShowCommand(int requested) {
  switch (requested) {
    case SW_SHOWMAXIMIZED:  // also SW_MAXIMIZE
      return SW_SHOWMAXIMIZED;
    case SW_SHOWMINNOACTIVE:
      return SW_SHOWMINNOACTIVE;
    default:
      return SW_SHOWNORMAL;
  }
}

void ShowAtStart(HWND window, int requested) {
  const int command = StartShowCommand(requested);
  ShowWindow(window, command);
  if (!ShownAs(window, command)) {
    ShowWindow(window, command);
  }
}

}  // namespace win32ui
