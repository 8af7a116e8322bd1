/*
 * Passes a widget's clicks to OnClick, and the enabled state and focus calls to the widget.
 */
#include "qt/QtButton.h"

#include <QPushButton>

#include "controls/EventBoundary.h"
#include "qt/FocusRules.h"

namespace qtui {

QtButton::QtButton(QPushButton& widget, controls::EventBoundary& boundary) : widget_(widget) {
  // OnClick is looked up at each click, so it may be set later; the boundary must outlive this
  // object.
  QObject::connect(&widget_, &QPushButton::clicked, this, [this, &boundary] {
    if (OnClick) {
      boundary.Dispatch(OnClick);
    }
  });
}

bool QtButton::Enabled() const {
  return widget_.isEnabled();
}

void QtButton::SetEnabled(bool value) {
  SetWidgetEnabled(widget_, value);
}

void QtButton::SetFocus() {
  FocusWidget(widget_);
}

bool QtButton::Focused() const {
  return HoldsFocus(widget_);
}

}  // namespace qtui
