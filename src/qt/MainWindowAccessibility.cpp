#include "qt/MainWindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "qt/MainWindow.h"

namespace qtui {
namespace {

// Qt gives a top-level QWidget the role of a client area; only QMainWindow would be a window.
QAccessibleInterface* MainWindowInterface(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<MainWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallMainWindowAccessibility() {
  QAccessible::removeFactory(MainWindowInterface);  // installs it once, however often called
  QAccessible::installFactory(MainWindowInterface);
}

}  // namespace qtui
