#pragma once
// Keeps caret moves of controls that don't have the focus away from assistive technology.
//
// Orca takes a caret move in a text field as a sign that the focus is there. When the program
// writes into a field that doesn't have the focus (the calculation clears every field before it
// focuses the voltage field), the write moves that field's caret; Orca then takes the focus to be
// in the field already and says nothing when it really arrives.
//
// A workaround of a Qt limit: Qt reports every caret move of a line edit to the screen reader,
// whether or not the field has the focus, and a program write cannot go without one. It matters
// because QtAnnouncer's text rides on the focus arriving in the voltage field. It can go with
// QtAnnouncer's description carrier (Qt 6.8 and later: an announcement event), if Orca's silence
// about the focus after a calculation is then acceptable, or once Orca no longer takes a caret
// move of a field without the focus for the focus itself; e2e_screen_reader shows either.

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
