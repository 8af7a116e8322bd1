#pragma once
// The X11 window class: desktops match a window to its desktop entry by it, as they match a
// Wayland window by its app id (QGuiApplication::desktopFileName).
//
// Why not QCoreApplication::applicationName: Qt's xcb platform does take the class from it, but
// the same name is the application's name to screen readers (AT-SPI lists the application by
// it) and names its standard paths; it stays "Kestrin", where the class must be the desktop
// entry's id. This can go once Qt takes the X11 class from desktopFileName, as it does the
// Wayland app id, or once Kestrin no longer runs on X11.

class QString;
class QWidget;

namespace linuxqt {

// On X11, gives the top-level window the class windowClass and keeps the instance name Qt chose
// (the program's name, or RESOURCE_NAME). Call it before the window is shown: window managers
// read the class when the window maps. Elsewhere (offscreen, Wayland, ...), and for an empty
// class, it does nothing.
void SetWindowClass(QWidget& window, const QString& windowClass);

}  // namespace linuxqt
