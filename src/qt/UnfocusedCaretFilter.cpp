#include "qt/UnfocusedCaretFilter.h"

#include <QWidget>

namespace qtui {
namespace {

// What handled updates before the filter: null for Qt's own platform bridge.
QAccessible::UpdateHandler previous = nullptr;

bool HasFocusInItsWindow(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget == nullptr || widget->window()->focusWidget() == widget;
}

}  // namespace

UnfocusedCaretFilter::UnfocusedCaretFilter() {
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&Update);
  if (before == &Update) {
    return;  // another instance filters already
  }
  previous = before;
  installed_ = true;
}

UnfocusedCaretFilter::~UnfocusedCaretFilter() {
  if (installed_) {
    QAccessible::installUpdateHandler(previous);
    previous = nullptr;
  }
}

void UnfocusedCaretFilter::Update(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextCaretMoved && !HasFocusInItsWindow(event->object())) {
    return;
  }
  if (previous != nullptr) {
    previous(event);
    return;
  }
  // With no handler installed, Qt hands updates to its platform bridge: uninstall for a moment and
  // update again. Qt applies a table-model change to the table's interface before it calls the
  // handler, and would apply it a second time; its AT-SPI bridge sends nothing for one.
  if (event->type() == QAccessible::TableModelChanged) {
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Update);
}

}  // namespace qtui
