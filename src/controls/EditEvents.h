#pragma once
// The part of an entry field's event handling that every toolkit's field shares, so that a
// window only translates its toolkit's events into these calls:
// - the program's own writes run OnChange directly (an exception reaches the writer), and the
//   change notification the toolkit sends for them is ignored;
// - the user's changes run OnChange through the event boundary;
// - each typed code unit passes OnKeyPress through the boundary before the field applies it,
//   and a handler that failed passes nothing;
// - a paste keeps the first line, and an empty one only replaces a selection.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controls/Edit.h"
#include "controls/EventBoundary.h"

namespace controls {

class EditEvents {
 public:
  EditEvents(Edit& edit, EventBoundary& boundary) : edit_(edit), boundary_(boundary) {}
  EditEvents(const EditEvents&) = delete;
  EditEvents& operator=(const EditEvents&) = delete;

  // The program writes value: nothing when the field holds it already; otherwise write (the
  // toolkit's own setter) runs with the toolkit's change notification ignored, then OnChange.
  void ProgramWrite(std::u16string_view value, const std::function<void()>& write);
  // The toolkit reports a change of the text.
  void TextChanged() const;
  // Runs OnKeyPress on each typed code unit, one at a time (a surrogate pair as two), and
  // returns what passed.
  std::u16string Typed(std::u16string_view units) const;

 private:
  Edit& edit_;
  EventBoundary& boundary_;
  bool programWrite_ = false;
};

// What a paste puts over the field's selection, or nothing when it leaves the field alone: the
// first line of the text (PastedText); an empty one still replaces a selection, but without one
// the field would report a change of an unchanged text.
std::optional<std::u16string_view> PasteReplacement(std::u16string_view text, bool hasSelection);

}  // namespace controls
