#pragma once
// Enabling and focusing a widget the way the window's logic expects of its controls; Qt's own
// defaults differ (disabling the focused widget hands the focus to the next one).

class QWidget;

namespace qtui {

// Disabling the widget that holds its window's focus first puts the focus on the window itself.
// Writing the present value does nothing; enabling moves no focus.
void SetWidgetEnabled(QWidget& widget, bool enabled);

// Makes the widget its window's focus widget. Raises rtl::EInvalidOperation on a disabled or
// hidden widget and leaves the focus where it was.
void FocusWidget(QWidget& widget);

// Whether the widget is its window's focus widget, whether or not the window is active.
bool HoldsFocus(const QWidget& widget);

}  // namespace qtui
