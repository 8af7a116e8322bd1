#include "qt/KeyMap.h"

#include <QKeyEvent>

#include "qt/QtString.h"

namespace qtui {

namespace {

KeyMeaning Typed(std::u16string typed) {
  return {KeyMeaning::Kind::Typed, std::move(typed)};
}

KeyMeaning Typed(char16_t unit) {
  return Typed(std::u16string(1, unit));
}

KeyMeaning NoCharacter(const std::u16string& text) {
  // A key with no text edits or moves as usual; one whose text has no place here does nothing.
  return text.empty() ? KeyMeaning{} : KeyMeaning{KeyMeaning::Kind::Ignored, {}};
}

// Ctrl with a key of the ASCII control row gives its control character, as a terminal does.
KeyMeaning ControlKey(int key, const std::u16string& text) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    return Typed(static_cast<char16_t>(key - Qt::Key_A + 1));
  }
  switch (key) {
    case Qt::Key_BracketLeft:
      return Typed(u'\x1B');
    case Qt::Key_Backslash:
      return Typed(u'\x1C');
    case Qt::Key_BracketRight:
      return Typed(u'\x1D');
    case Qt::Key_AsciiCircum:
      return Typed(u'\x1E');
    case Qt::Key_Underscore:
      return Typed(u'\x1F');
    case Qt::Key_Backspace:
      return Typed(u'\x7F');
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Typed(u'\n');
    case Qt::Key_Space:
      return Typed(u' ');
    default:
      return NoCharacter(text);
  }
}

}  // namespace

KeyMeaning MeaningOfKey(int key, Qt::KeyboardModifiers modifiers, const std::u16string& text) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:  // X11 attaches U+007F to Delete; it deletes, it types nothing
      return {};
    default:
      break;
  }
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  if (modifiers.testFlag(Qt::MetaModifier)) {
    return NoCharacter(text);
  }
  if (ctrl && alt) {
    // Ctrl+Alt is AltGr on Windows keyboards: whatever the layout typed is typed.
    return text.empty() ? KeyMeaning{} : Typed(text);
  }
  if (alt) {
    return NoCharacter(text);  // menu keys
  }
  if (ctrl) {
    return ControlKey(key, text);
  }
  switch (key) {
    case Qt::Key_Backspace:
      return Typed(u'\b');
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Typed(u'\r');
    case Qt::Key_Escape:
      return Typed(u'\x1B');
    default:
      return text.empty() ? KeyMeaning{} : Typed(text);
  }
}

KeyMeaning MeaningOfKey(const QKeyEvent& event) {
  const QString text = event.text();
  return MeaningOfKey(event.key(), event.modifiers(), ToU16(text));
}

}  // namespace qtui
