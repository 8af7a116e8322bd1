#pragma once
// The X11 window class: desktops match a window to its desktop entry by it, as they match a
// Wayland window by its app id (QGuiApplication::desktopFileName).

class QString;
class QWidget;

namespace qtui {

// On X11, gives the top-level window the class windowClass and keeps the instance name Qt chose
// (the program's name, or RESOURCE_NAME). Call it before the window is shown: window managers
// read the class when the window maps. Elsewhere, and for an empty class, it does nothing.
void SetWindowClass(QWidget& window, const QString& windowClass);

}  // namespace qtui
