#pragma once
// Keeps caret moves of controls that don't have the focus away from assistive technology.
//
// Orca takes a caret move in a text field as a sign that the focus is there. When the program
// writes into a field that doesn't have the focus (the calculation clears every field before it
// focuses the voltage field), the write moves that field's caret; Orca then takes the focus to be
// in the field already and says nothing when it really arrives.

#include <QAccessible>

namespace qtui {

class UnfocusedCaretFilter {
 public:
  // Filters every accessibility update from now on, unless another filter already does.
  UnfocusedCaretFilter();
  ~UnfocusedCaretFilter();
  UnfocusedCaretFilter(const UnfocusedCaretFilter&) = delete;
  UnfocusedCaretFilter& operator=(const UnfocusedCaretFilter&) = delete;

 private:
  static void Update(QAccessibleEvent* event);

  bool installed_ = false;
};

}  // namespace qtui
