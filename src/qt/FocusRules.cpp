#include "qt/FocusRules.h"

#include <QWidget>

#include "core/Exceptions.h"

namespace qtui {

void SetWidgetEnabled(QWidget& widget, bool enabled) {
  if (widget.isEnabled() == enabled) {
    return;
  }
  if (!enabled && HoldsFocus(widget)) {
    widget.window()->setFocus(Qt::OtherFocusReason);
  }
  widget.setEnabled(enabled);
}

void FocusWidget(QWidget& widget) {
  // A widget is visible to the logic as long as it is not explicitly hidden; the window may not
  // be shown yet.
  if (!widget.isEnabled() || widget.isHidden()) {
    throw rtl::EInvalidOperation(rtl::kCannotFocusMessage);
  }
  widget.setFocus(Qt::OtherFocusReason);
}

bool HoldsFocus(const QWidget& widget) {
  return widget.window()->focusWidget() == &widget;
}

}  // namespace qtui
