/*
 * Borrows the X connection Qt opened, so callers must not close it; a null application object or
 * interface gives nullptr as well.
 */
#include "linuxqt/X11Connection.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

namespace linuxqt {

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return nullptr;
  }
  const auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace linuxqt
