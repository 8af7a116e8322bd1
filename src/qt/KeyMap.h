#pragma once
// Which characters a key press types into an entry field. Kept in this one place so that the
// mapping from Qt's key events to typed characters can be refined without touching the fields.

#include <string>

class QKeyEvent;

namespace qtui {

// The UTF-16 code units the key press types, in order; empty for a key that types nothing.
// Keys that move the focus or edit without typing (Tab, Shift+Tab, Delete) type nothing, so
// they keep their ordinary meaning and never reach the entry filter.
std::u16string TypedCharacters(const QKeyEvent& event);

}  // namespace qtui
