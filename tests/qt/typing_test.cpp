// Typing, input-method commits and pasting into the real entry fields: what reaches the numeric
// filter, what keeps its ordinary meaning, and what passes no filter at all.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <variant>
#include <vector>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

// One thing the user does with the keyboard: a key with its modifiers and the text the layout
// gives it, or a string typed key by key.
struct Key {
  // Defaulted arguments let a bare key such as Key{Qt::Key_Left} carry no text, as keys that
  // produce no character do.
  Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QString t = QString())
      : key(k), modifiers(m), text(std::move(t)) {}
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
using Keys = QString;
using Stroke = std::variant<Key, Keys>;

// Wraps the key and change handlers of the volt and ohm fields, so a test sees both the characters
// offered to the filter and the text that results. The watt and ampere fields are not wrapped.
// Each test calls Prepare before Press or Commit, because both records are shared by the two
// fields.
class TypingTest : public KestrinFixture {
 protected:
  void SetUp() override {
    Start();
    for (controls::Edit* edit : {static_cast<controls::Edit*>(&Window().VoltEdt()),
                                 static_cast<controls::Edit*>(&Window().OhmEdt())}) {
      // Copied before the member is replaced, so the wrapper still runs the application's own
      // handler and does not call itself.
      const auto handler = edit->OnKeyPress;
      edit->OnKeyPress = [this, handler](char16_t& key) {
        // Recorded before the handler runs: it takes the key by reference and may change it, and
        // dropped characters must show up here too.
        seenByFilter_.push_back(key);
        handler(key);
      };
      // The init-capture is evaluated before the assignment, so it holds the handler the field had
      // until now.
      edit->OnChange = [this, handler = edit->OnChange] {
        ++changes_;
        handler();
      };
    }
  }

  void Press(QLineEdit* edit, const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
      if (const Key* key = std::get_if<Key>(&stroke)) {
        // The text is passed explicitly because the cases depend on pairs of key and text that
        // keyClicks would not produce, such as Ctrl+H carrying a backspace character.
        QTest::sendKeyEvent(QTest::Click, edit, key->key, key->text, key->modifiers);
      } else {
        QTest::keyClicks(edit, std::get<Keys>(stroke));
      }
    }
  }

  // Puts the text into the field as the program would, the caret at its end.
  void Prepare(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setFocus();
    // False moves the caret without selecting, so the next typed character is appended rather than
    // replacing the text.
    edit->end(false);
    // Both records are cleared last, so nothing reported while the field was being set up counts
    // towards the case.
    changes_ = 0;
    seenByFilter_.clear();
  }

  // UTF-16 units in the order they were offered, from either wrapped field.
  std::u16string seenByFilter_;
  int changes_ = 0;
};

const Key kBackspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};

struct TypingCase {
  const char* name;
  QString before;
  std::vector<Stroke> strokes;
  QString after;
};

TEST_F(TypingTest, TypedCharactersPassTheFilterAndEditingKeysKeepTheirMeaning) {
  // A value no case types, so a paste is recognisable: Ctrl+V getting through would turn "3" into
  // "399" before the 6 arrives.
  QApplication::clipboard()->setText(QStringLiteral("99"));
  // In the second case "1a-+ e2E" only 1 and 2 survive, giving "12". In the third, "1.2.5" loses
  // its second point and becomes "1.25".
  const TypingCase cases[] = {
      {"digits and one separator", "", {Keys("12.5")}, "12.5"},
      {"letters, signs, blanks and exponents are dropped", "", {Keys("1a-+ e2E")}, "12"},
      {"a second separator is dropped", "", {Keys("1.2.5")}, "1.25"},
      {"the comma is not this locale's separator", "", {Keys("1,5")}, "15"},
      {"Backspace", "125", {kBackspace}, "12"},
      {"Ctrl+H is a backspace", "125", {Key{Qt::Key_H, Qt::ControlModifier, "\b"}}, "12"},
      {"Ctrl+V pastes nothing",
       "3",
       {Key{Qt::Key_V, Qt::ControlModifier, "\x16"}, Keys("6")},
       "36"},
      {"Ctrl+A selects nothing",
       "12",
       {Key{Qt::Key_A, Qt::ControlModifier, "a"}, Keys("7")},
       "127"},
      {"Ctrl+Z undoes nothing", "", {Keys("12"), Key{Qt::Key_Z, Qt::ControlModifier, "z"}}, "12"},
      {"Ctrl+Shift+Z redoes nothing",
       "1",
       {Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a"}},
       "1"},
      {"Ctrl+Backspace deletes no word",
       "125",
       {Key{Qt::Key_Backspace, Qt::ControlModifier}},
       "125"},
      {"Enter and Escape",
       "4",
       {Key{Qt::Key_Return, Qt::NoModifier, "\r"}, Key{Qt::Key_Escape, Qt::NoModifier, "\x1b"}},
       "4"},
      {"a character beyond 16 bits",
       "4",
       {Key{Qt::Key_unknown, Qt::NoModifier, "\U0001F600"}},
       "4"},
      {"AltGr character", "4", {Key{Qt::Key_E, Qt::NoModifier, "\u20AC"}}, "4"},
      {"Alt+digit is a menu key", "4", {Key{Qt::Key_1, Qt::AltModifier, "1"}}, "4"},
      {"Ctrl+digit", "4", {Key{Qt::Key_1, Qt::ControlModifier, "1"}}, "4"},
      {"keypad digits and separator",
       "",
       {Key{Qt::Key_7, Qt::KeypadModifier, "7"}, Key{Qt::Key_Period, Qt::KeypadModifier, "."},
        Key{Qt::Key_5, Qt::KeypadModifier, "5"}},
       "7.5"},
      {"auto-repeat compressed into one event keeps one separator",
       "1",
       {Key{Qt::Key_Period, Qt::NoModifier, "..."}},
       "1."},
      {"Delete removes the character after the caret",
       "125",
       {Key{Qt::Key_Left}, Key{Qt::Key_Left}, Key{Qt::Key_Delete, Qt::NoModifier, "\x7f"}},
       "15"},
      {"Shift+Home selects, a digit replaces the selection",
       "125",
       {Key{Qt::Key_Home, Qt::ShiftModifier}, Keys("7")},
       "7"},
      {"a separator over a selection holding the only separator is dropped",
       "1.5",
       {Key{Qt::Key_Home, Qt::ShiftModifier}, Keys(".")},
       "1.5"},
      {"Shift+Insert pastes unfiltered", "", {Key{Qt::Key_Insert, Qt::ShiftModifier}}, "99"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(Form().VoltEdt, c.before);
    Press(Form().VoltEdt, c.strokes);
    EXPECT_EQ(Form().VoltEdt->text().toStdString(), c.after.toStdString());
    // Equal text alone would not reveal a change that was made and then undone, so these cases
    // must also report no change at all.
    if (c.after == c.before) {
      EXPECT_EQ(changes_, 0) << "a dropped character changes nothing";
    }
  }
  // No stroke in the table may copy or cut, so the clipboard still holds what was put there at the
  // start.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("99"));
}

TEST_F(TypingTest, TheFilterSeesCodeUnits) {
  Prepare(Form().VoltEdt, QString());
  Press(Form().VoltEdt,
        {Key{Qt::Key_unknown, Qt::NoModifier, "\U0001F600"},
         Key{Qt::Key_V, Qt::ControlModifier, "v"}, kBackspace,
         Key{Qt::Key_Return, Qt::NoModifier, "\r"}, Key{Qt::Key_Escape, Qt::NoModifier, "\x1b"}});
  // U+1F600 arrives as the two surrogates D83D and DE00. Ctrl+V arrives as 0x16 although its event
  // carries the text "v", so the control character does not come from the text. Six units in all.
  EXPECT_EQ(seenByFilter_, std::u16string(u"\xD83D\xDE00\x16\b\r\x1B"));
}

TEST_F(TypingTest, KeysWithoutACharacterNeverReachTheFilter) {
  Prepare(Form().VoltEdt, QStringLiteral("12"));
  // Delete is the telling key here: its event does carry a character, 0x7F, and still must not be
  // offered to the filter.
  Press(Form().VoltEdt,
        {Key{Qt::Key_Left}, Key{Qt::Key_Right, Qt::ShiftModifier}, Key{Qt::Key_Home},
         Key{Qt::Key_End}, Key{Qt::Key_Delete, Qt::NoModifier, "\x7f"},
         Key{Qt::Key_Insert, Qt::ControlModifier}, Key{Qt::Key_F2}});
  EXPECT_TRUE(seenByFilter_.empty());
}

TEST_F(TypingTest, CtrlInsertCopiesTheSelection) {
  Prepare(Form().VoltEdt, QStringLiteral("12.5"));
  Form().VoltEdt->selectAll();
  Press(Form().VoltEdt, {Key{Qt::Key_Insert, Qt::ControlModifier}});
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12.5"));
  EXPECT_EQ(Form().VoltEdt->text(), QStringLiteral("12.5"));
}

TEST_F(TypingTest, TabAndShiftTabMoveTheFocus) {
  Prepare(Form().VoltEdt, QString());
  Press(Form().VoltEdt, {Key{Qt::Key_Tab, Qt::NoModifier, "\t"}});
  EXPECT_EQ(FocusName(), QStringLiteral("WattEdt"));
  Press(Form().WattEdt, {Key{Qt::Key_Backtab, Qt::ShiftModifier}});
  EXPECT_EQ(FocusName(), QStringLiteral("VoltEdt"));
  // The Tab event carried "\t", yet it moved the focus without being offered as a character.
  EXPECT_TRUE(seenByFilter_.empty());
  EXPECT_EQ(Form().VoltEdt->text(), QString());
}

// Sends one input-method event synchronously: the commit string is text to insert, the preedit is
// text still being composed.
void Commit(QLineEdit* edit, const QString& commit, const QString& preedit = QString()) {
  QInputMethodEvent event(preedit, {});
  event.setCommitString(commit);
  QApplication::sendEvent(edit, &event);
}

TEST_F(TypingTest, InputMethodCommitsAreTypedCharacters) {
  struct CommitCase {
    const char* name;
    QString before;
    QString commit;
    QString after;
  };
  const CommitCase cases[] = {
      {"a digit", "1", "2", "12"},
      {"a composed letter is dropped", "1", "\u00e9", "1"},
      {"several characters, one separator", "", "3.3.3", "3.33"},
      {"a separator when the field holds one", "1.5", ".", "1.5"},
      {"a character beyond 16 bits", "7", "\U0001D7D8", "7"},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(Form().OhmEdt, c.before);
    Commit(Form().OhmEdt, c.commit);
    EXPECT_EQ(Form().OhmEdt->text().toStdString(), c.after.toStdString());
    // The size counts UTF-16 units, so the filter must be asked once for each, dropped or not:
    // five times for "3.3.3", which ends as "3.33", and twice for U+1D7D8.
    EXPECT_EQ(seenByFilter_.size(), static_cast<std::size_t>(c.commit.size()));
  }
}

TEST_F(TypingTest, ComposingTextIsNotTypedUntilCommitted) {
  Prepare(Form().OhmEdt, QStringLiteral("4"));
  // An empty commit with a preedit is an accent waiting for its letter; text() leaves the preedit
  // out.
  Commit(Form().OhmEdt, QString(), QStringLiteral("\u00b4"));
  EXPECT_TRUE(seenByFilter_.empty());
  EXPECT_EQ(Form().OhmEdt->text(), QStringLiteral("4"));
  EXPECT_EQ(changes_, 0);
}

TEST_F(TypingTest, ContextMenuPastePassesNoFilter) {
  QApplication::clipboard()->setText(QStringLiteral("-1.5e3 x"));
  // Fills a first field, so that the paste into the ohm field makes two. Prepare then clears what
  // this typing recorded.
  Type(Form().VoltEdt, QStringLiteral("12"));
  Prepare(Form().OhmEdt, QString());
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                            Form().OhmEdt->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Form().OhmEdt, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    // The label may hold a mnemonic marker and end in a shortcut, hence the removed ampersand and
    // the prefix match. text() returns a copy, so the action keeps its label.
    if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Paste"))) {
      paste = action;
    }
  }
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
  EXPECT_EQ(Form().OhmEdt->text(), QStringLiteral("-1.5e3 x"));
  EXPECT_TRUE(seenByFilter_.empty());
  // The eight pasted characters arrive as one change.
  EXPECT_EQ(changes_, 1);
  // The pasted text counts as filled: two fields, so "Calculate" is enabled.
  EXPECT_TRUE(Form().CalculateBtn->isEnabled());
  // With two values given, the fields left over are locked.
  EXPECT_FALSE(Form().WattEdt->isEnabled());
}

}  // namespace
}  // namespace ui_test
