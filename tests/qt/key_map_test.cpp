// Which key presses type which characters into an entry field.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "qt/KeyMap.h"

namespace {

using qtui::KeyMeaning;
using qtui::MeaningOfKey;
using Kind = KeyMeaning::Kind;

// Pins down what MeaningOfKey makes of a key press: typed characters, an editing key, or a press
// to ignore. Each table test lists rows of key, modifiers, platform text and expected meaning, and
// ExpectCases runs them through MeaningOfKey and compares kind and characters. The last test hands
// whole QKeyEvent objects to the other overload instead. Several rows give a key a text that
// disagrees with the expected result, which shows whether the key or the text decides.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::u16string text;  // what the keyboard layout produced
  KeyMeaning expected;
};

KeyMeaning Typed(std::u16string typed) {
  return {Kind::Typed, std::move(typed)};
}
// Both constants carry an empty text, so a row expecting one of them also demands that the
// platform's text is dropped: Delete arriving with U+007F must yield no character.
const KeyMeaning kEditing{Kind::Editing, {}};
const KeyMeaning kIgnored{Kind::Ignored, {}};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kMeta = Qt::MetaModifier;
// Qt sets this bit for keys of the numeric keypad. It must not change the meaning: 4 still types
// "4" and Delete still edits.
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// The checks are EXPECT and not ASSERT, so a failed row is reported under its name and the rows
// after it still run.
void ExpectCases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyMeaning meaning = MeaningOfKey(c.key, c.modifiers, c.text);
    EXPECT_EQ(static_cast<int>(meaning.kind), static_cast<int>(c.expected.kind));
    EXPECT_EQ(meaning.typed, c.expected.typed);
  }
}

// The text decides here, not the key: Key_E types the euro sign whether AltGr arrives as no
// modifier or as Ctrl+Alt. All UTF-16 units must come through, two for U+1F600 and three for the
// repeat "555".
TEST(KeyMap, KeysThatTypeTheirText) {
  ExpectCases({
      {"digit", Qt::Key_7, kNone, u"7", Typed(u"7")},
      {"point", Qt::Key_Period, kNone, u".", Typed(u".")},
      {"comma", Qt::Key_Comma, kNone, u",", Typed(u",")},
      {"letter", Qt::Key_A, kNone, u"a", Typed(u"a")},
      {"capital letter", Qt::Key_A, kShift, u"A", Typed(u"A")},
      {"minus", Qt::Key_Minus, kNone, u"-", Typed(u"-")},
      {"blank", Qt::Key_Space, kNone, u" ", Typed(u" ")},
      {"shifted digit", Qt::Key_Exclam, kShift, u"!", Typed(u"!")},
      {"keypad digit", Qt::Key_4, kKeypad, u"4", Typed(u"4")},
      {"keypad separator of a comma layout", Qt::Key_Comma, kKeypad, u",", Typed(u",")},
      {"AltGr character (X11 reports no Ctrl or Alt)", Qt::Key_E, kNone, u"\u20AC",
       Typed(u"\u20AC")},
      {"AltGr as Ctrl+Alt", Qt::Key_E, kCtrlAlt, u"\u20AC", Typed(u"\u20AC")},
      {"character beyond 16 bits: both halves", Qt::Key_unknown, kNone, u"\U0001F600",
       Typed(u"\U0001F600")},
      {"auto-repeat compressed into one event", Qt::Key_5, kNone, u"555", Typed(u"555")},
  });
}

// The key decides here, whatever text comes with it: Backspace gives U+0008 even with an empty
// text, and Ctrl+Enter gives a line feed although the text is a carriage return.
TEST(KeyMap, ControlCharactersOfTheEditingKeys) {
  ExpectCases({
      {"Backspace", Qt::Key_Backspace, kNone, u"\b", Typed(u"\b")},
      {"Backspace without text from the platform", Qt::Key_Backspace, kNone, u"", Typed(u"\b")},
      {"Shift+Backspace", Qt::Key_Backspace, kShift, u"\b", Typed(u"\b")},
      {"Ctrl+Backspace", Qt::Key_Backspace, kCtrl, u"", Typed(u"\x7F")},
      {"Enter", Qt::Key_Return, kNone, u"\r", Typed(u"\r")},
      {"keypad Enter", Qt::Key_Enter, kKeypad, u"\r", Typed(u"\r")},
      {"Ctrl+Enter", Qt::Key_Return, kCtrl, u"\r", Typed(u"\n")},
      {"Escape", Qt::Key_Escape, kNone, u"\x1B", Typed(u"\x1B")},
  });
}

// For letters and the signs from [ to _ the expected character is the low five bits of the ASCII
// code: V is 0x56 and gives 0x16, the underscore is 0x5F and gives 0x1F. The blank stays a blank.
TEST(KeyMap, CtrlWithALetterTypesItsControlCharacter) {
  // The text Qt attaches differs by platform (U+0016 on X11, "v" from QTest); the key decides.
  ExpectCases({
      {"Ctrl+A", Qt::Key_A, kCtrl, u"\x01", Typed(u"\x01")},
      {"Ctrl+C", Qt::Key_C, kCtrl, u"c", Typed(u"\x03")},
      {"Ctrl+H is a backspace", Qt::Key_H, kCtrl, u"\b", Typed(u"\b")},
      {"Ctrl+V", Qt::Key_V, kCtrl, u"\x16", Typed(u"\x16")},
      {"Ctrl+X", Qt::Key_X, kCtrl, u"", Typed(u"\x18")},
      {"Ctrl+Z", Qt::Key_Z, kCtrl, u"\x1A", Typed(u"\x1A")},
      {"Ctrl+Shift+Z", Qt::Key_Z, kCtrlShift, u"\x1A", Typed(u"\x1A")},
      {"Ctrl+[", Qt::Key_BracketLeft, kCtrl, u"\x1B", Typed(u"\x1B")},
      {"Ctrl+\\", Qt::Key_Backslash, kCtrl, u"\x1C", Typed(u"\x1C")},
      {"Ctrl+]", Qt::Key_BracketRight, kCtrl, u"\x1D", Typed(u"\x1D")},
      {"Ctrl+^", Qt::Key_AsciiCircum, kCtrlShift, u"\x1E", Typed(u"\x1E")},
      {"Ctrl+_", Qt::Key_Underscore, kCtrlShift, u"\x1F", Typed(u"\x1F")},
      {"Ctrl+Space", Qt::Key_Space, kCtrl, u" ", Typed(u" ")},
      {"Ctrl+digit types nothing", Qt::Key_1, kCtrl, u"1", kIgnored},
      {"Ctrl+point types nothing", Qt::Key_Period, kCtrl, u".", kIgnored},
  });
}

// A text from the platform does not make these keys type: Tab arrives with U+0009 and still counts
// as editing.
TEST(KeyMap, KeysWithoutACharacterKeepTheirMeaning) {
  ExpectCases({
      {"Delete (X11 attaches U+007F)", Qt::Key_Delete, kNone, u"\x7F", kEditing},
      {"Shift+Delete (cut)", Qt::Key_Delete, kShift, u"", kEditing},
      {"Ctrl+Delete", Qt::Key_Delete, kCtrl, u"", kEditing},
      {"keypad Delete", Qt::Key_Delete, kKeypad, u"", kEditing},
      {"Left", Qt::Key_Left, kNone, u"", kEditing},
      {"Shift+Right", Qt::Key_Right, kShift, u"", kEditing},
      {"Ctrl+Left", Qt::Key_Left, kCtrl, u"", kEditing},
      {"Home", Qt::Key_Home, kNone, u"", kEditing},
      {"Shift+End", Qt::Key_End, kShift, u"", kEditing},
      {"Shift+Insert (paste)", Qt::Key_Insert, kShift, u"", kEditing},
      {"Ctrl+Insert (copy)", Qt::Key_Insert, kCtrl, u"", kEditing},
      {"Tab", Qt::Key_Tab, kNone, u"\t", kEditing},
      {"Shift+Tab", Qt::Key_Backtab, kShift, u"", kEditing},
      {"F2", Qt::Key_F2, kNone, u"", kEditing},
      {"dead key before its commit", Qt::Key_Dead_Acute, kNone, u"", kEditing},
      {"Shift alone", Qt::Key_Shift, kShift, u"", kEditing},
  });
}

// Alt without Ctrl, or Meta, turns a key that would type into an ignored one, even Backspace.
// Ctrl+Alt differs because AltGr can arrive that way. Left has no character to suppress, so it
// stays an editing key.
TEST(KeyMap, AltAndMetaCombinationsTypeNothing) {
  ExpectCases({
      {"Alt+digit", Qt::Key_1, kAlt, u"1", kIgnored},
      {"Alt+letter", Qt::Key_F, kAlt, u"f", kIgnored},
      {"Alt+Backspace", Qt::Key_Backspace, kAlt, u"\b", kIgnored},
      {"Meta+digit", Qt::Key_5, kMeta, u"5", kIgnored},
      {"Alt+Left", Qt::Key_Left, kAlt, u"", kEditing},
  });
}

// The event overload has to take key, modifiers and text from the event. The second event holds
// one character as two UTF-16 units, 0xD835 and 0xDFD8, and both must reach the result.
TEST(KeyMap, ReadsTheKeyEvent) {
  const QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
  EXPECT_EQ(MeaningOfKey(ctrlV), Typed(u"\x16"));
  const QKeyEvent pair(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                       QString::fromUtf16(u"\U0001D7D8"));
  EXPECT_EQ(MeaningOfKey(pair), Typed(u"\U0001D7D8"));
}

}  // namespace
