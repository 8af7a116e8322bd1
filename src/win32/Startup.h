#pragma once
// Kestrin's start-up on Windows: the x87 precision, the user's number settings, the application
// object with its title, the main window and its logic, then the message loop until the window
// is closed.

namespace win32ui {

// Returns the process's exit code: 0 once the window was closed, 1 when start-up failed (after
// saying why in an error box).
int Run(int showCommand);

}  // namespace win32ui
