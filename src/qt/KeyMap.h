#pragma once
// Which characters a key press types into an entry field. This is the one place where Qt's key
// events become typed characters; the fields hand those to their key-press handler and apply
// only what the handler lets through.
//
// The characters are the ones a Windows edit control receives for the same key (the calculator's
// entry filter was written against those): Backspace U+0008, Enter U+000D, Escape U+001B,
// Ctrl+letter U+0001..U+001A, Ctrl+Backspace U+007F, and whatever text the keyboard layout gives
// (keypad digits and separator, AltGr characters, surrogate pairs). Keys that type nothing keep
// the field's ordinary editing meaning.

#include <string>

#include <Qt>

class QKeyEvent;

namespace qtui {

struct KeyMeaning {
  enum class Kind {
    // The key types `typed`; the field applies only what its key-press handler lets through.
    Typed,
    // The key types nothing and keeps its ordinary meaning: caret movement, selection, Delete,
    // Shift+Insert (paste), Ctrl+Insert (copy), Tab and Shift+Tab (focus).
    Editing,
    // The key types nothing and does nothing in a field: Alt and Meta combinations with text,
    // which are menu and desktop keys, and Ctrl with a key that has no control character.
    Ignored,
  };
  Kind kind = Kind::Editing;
  std::u16string typed;

  friend bool operator==(const KeyMeaning&, const KeyMeaning&) = default;
};

// The meaning of a key press in an entry field, from the key, the modifiers held and the text
// that the keyboard layout produced for it.
KeyMeaning MeaningOfKey(int key, Qt::KeyboardModifiers modifiers, const std::u16string& text);
KeyMeaning MeaningOfKey(const QKeyEvent& event);

}  // namespace qtui
