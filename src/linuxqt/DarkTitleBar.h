#pragma once
// Asks the desktop to draw a window's frame in its dark variant, so that the title bar matches a
// dark window.

class QWidget;

namespace linuxqt {

// On X11 sets the window's _GTK_THEME_VARIANT property to "dark", which GNOME's and other window
// managers read; elsewhere does nothing. Call it once the native window exists, before it is
// first shown.
void AskForDarkTitleBar(const QWidget& window);

}  // namespace linuxqt
