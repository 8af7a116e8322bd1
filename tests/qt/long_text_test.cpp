// A very long pasted text: the error box shows it whole, scrolling inside a box that stays on the
// screen, and the window goes on.

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <string_view>
#include <vector>

#include "qt/KestrinFixture.h"
#include "qt/LongFieldAccessible.h"
#include "qt/LongTextView.h"

namespace ui_test {
namespace {

class LongTextTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(LongTextTest, TheErrorBoxStaysOnTheScreenAndTheWindowGoesOn) {
  QString text;
  for (int i = 0; i < 50000; ++i) {
    text += QStringLiteral("1a");
  }
  ASSERT_EQ(text.size(), 100000);
  Paste(Form().VoltEdt, text);
  Type(Form().OhmEdt, QStringLiteral("4"));

  QString shown;
  dialogs_.Then([&](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Kestrin"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
        << dialog.width() << " x " << dialog.height() << " at " << dialog.x() << ", " << dialog.y();
    PressEnter(dialog);
  });
  QElapsedTimer clock;
  clock.start();
  Click(Form().CalculateBtn);
  // For the record; the time target lives in the benchmarks.
  std::printf("paste of 100,000 characters: error box shown and closed after %lld ms\n",
              static_cast<long long>(clock.elapsed()));

  // The whole message, nothing cut.
  EXPECT_EQ(shown, QStringLiteral("'%1' is not a valid floating point value.").arg(text));

  // Nothing changed but the box; the user corrects the text and calculates.
  EXPECT_EQ(Form().VoltEdt->text().size(), 100000);
  EXPECT_TRUE(Form().CalculateBtn->isEnabled());
  TypeOver(Form().VoltEdt, QStringLiteral("12"));
  Click(Form().CalculateBtn);
  EXPECT_EQ(Form().ResultGrid->model()->index(0, 1).data().toString(), QStringLiteral("36"));
}

// A field holding a long text draws and takes the mouse as it does with a short text ending (or
// starting) the same way: the long one is drawn from the part around its caret only.
class LongFieldTest : public LongTextTest {
 protected:
  static int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        count += image.pixel(x, y) == colour ? 1 : 0;
      }
    }
    return count;
  }
  static QString Long(const QString& start, const QString& end) {
    return start + QString(20000, u'x') + end;
  }
  static QString Short(const QString& start, const QString& end) {
    return start + QString(200, u'x') + end;
  }
  // The voltage field holding the text, caret and selection set, without the focus.
  QImage Drawn(const QString& text, int cursor, int selectFrom = -1) const {
    QLineEdit& field = *Form().VoltEdt;
    Form().OhmEdt->setFocus();
    field.setText(text);
    field.setCursorPosition(cursor);
    if (selectFrom >= 0) {
      field.setSelection(selectFrom, cursor - selectFrom);
    }
    return field.grab().toImage();
  }
};

TEST_F(LongFieldTest, TheTextNearTheCaretAndTheSelectionAreDrawnAsForAShortText) {
  struct Case {
    const char* name;
    QString start;
    QString end;
    bool atEnd;    // the caret at the end, else at the start
    int selected;  // characters selected before (or after) the caret
  };
  const Case cases[] = {
      {"caret at the end", QString(), QStringLiteral("0123456789"), true, 0},
      {"caret at the start", QStringLiteral("9876543210"), QString(), false, 0},
      {"selection ending the text", QString(), QStringLiteral("0123456789"), true, 4},
      {"selection starting the text", QStringLiteral("9876543210"), QString(), false, 6},
      {"a surrogate pair near the caret", QString(), QStringLiteral("12\U0001D7D834"), true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shortText = Short(c.start, c.end);
    const QString longText = Long(c.start, c.end);
    const auto drawn = [&](const QString& text) {
      const int cursor = c.atEnd ? static_cast<int>(text.size()) : 0;
      return Drawn(text, cursor,
                   c.selected == 0 ? -1 : (c.atEnd ? cursor - c.selected : c.selected));
    };
    // Glyphs sit at other fractions of a pixel in a slice, so the pictures are compared by what
    // they show: the same amount of selection, and the digit at the caret's end.
    const QImage expected = drawn(shortText);
    const QImage shown = drawn(longText);
    const QRgb highlight = Form().VoltEdt->palette().color(QPalette::Highlight).rgb();
    const int selection = Count(expected, highlight);
    EXPECT_NEAR(Count(shown, highlight), selection, selection / 4.0);
    EXPECT_EQ(selection > 0, c.selected > 0);
    QString other = longText;
    other[c.atEnd ? other.size() - 1 : 0] = u'7';
    EXPECT_NE(drawn(other), shown);
  }
}

TEST_F(LongFieldTest, TheFocusedFieldShowsItsCaret) {
  QLineEdit& field = *Form().VoltEdt;
  const QString text = Long(QString(), QStringLiteral("0123456789"));
  const QImage unfocused = Drawn(text, static_cast<int>(text.size()));
  field.setFocus();
  ASSERT_TRUE(field.hasFocus());
  const QImage focused = field.grab().toImage();
  // The caret is a line drawn just after the last digit, at the right end of the text; the focus
  // changes the colours too, so each picture is read against its own background.
  const auto rightmostInk = [](const QImage& image) {
    const int middle = image.height() / 2;
    for (int x = image.width() - 6; x > 0; --x) {
      for (int y = middle - 3; y <= middle + 3; ++y) {
        if (image.pixel(x, y) != image.pixel(x, middle - 8)) {
          return x;
        }
      }
    }
    return 0;
  };
  const int textEnd = rightmostInk(unfocused);
  EXPECT_GT(textEnd, focused.width() * 3 / 4);
  EXPECT_GT(rightmostInk(focused), textEnd);
}

TEST_F(LongFieldTest, ClicksAndDragsLandWhereTheTextIsShown) {
  QLineEdit& field = *Form().VoltEdt;
  const QString end = QStringLiteral("0123456789");
  struct Gesture {
    const char* name;
    int from;  // x of the press, from the right edge
    int to;    // x where the button is released
  };
  const Gesture gestures[] = {
      {"click", 30, 30},
      {"drag to the left", 10, 40},
      {"drag to the right", 45, 5},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    // The caret and selection the field itself gives the short text, counted from its end.
    const auto act = [&](const QString& text) {
      Drawn(text, static_cast<int>(text.size()));
      const int y = field.height() / 2;
      QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(field.width() - g.from, y));
      QTest::mouseMove(&field, QPoint(field.width() - g.to, y));
      QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(field.width() - g.to, y));
      return std::pair(text.size() - field.cursorPosition(), field.selectedText());
    };
    const auto expected = act(Short(QString(), end));
    EXPECT_EQ(act(Long(QString(), end)), expected);
    EXPECT_LT(expected.first, end.size());  // the gesture was over the digits
  }
}

// What keys left in a field.
struct Outcome {
  qsizetype fromEnd;  // where the caret is, counted from the end of the text
  QString selected;
  QString end;  // the text's last characters
  QString clipboard;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "caret " << o.fromEnd << " from the end, selected \"" << o.selected.toStdString()
       << "\", ending \"" << o.end.toStdString() << "\", clipboard \"" << o.clipboard.toStdString()
       << '"';
}

// Past the long-text length the field no longer lays its text out, since it would shape all of it
// again on each change (seconds for a run of combining marks), yet it edits as before: the same
// keys leave the same text, caret, selection and clipboard as in a short text ending the same way.
class LongFieldEditingTest : public LongFieldTest {
 protected:
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  static constexpr qsizetype kLong = qtui::LongTextView::kLongText;

  QLineEdit& Field() const { return *Form().VoltEdt; }
  // The user pastes the text over the field's text with Shift+Insert.
  void PasteKeys(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
    Field().setFocus();
    Field().selectAll();
    QTest::keyClick(&Field(), Qt::Key_Insert, Qt::ShiftModifier);
  }
  Outcome Press(const QString& text, const std::vector<Key>& keys) const {
    PasteKeys(text);
    QGuiApplication::clipboard()->clear();
    for (const Key& key : keys) {
      QTest::keyClick(&Field(), key.key, key.modifiers);
    }
    const QString now = Field().text();
    return {now.size() - Field().cursorPosition(), Field().selectedText(), now.right(24),
            QGuiApplication::clipboard()->text()};
  }
};

TEST_F(LongFieldEditingTest, ALongTextIsNotLaidOutByTheFieldWhateverItsCharacters) {
  QLineEdit& field = Field();
  const Qt::InputMethodHints hints = field.inputMethodHints();
  const bool inputMethod = field.testAttribute(Qt::WA_InputMethodEnabled);
  struct Case {
    const char* name;
    QString text;
  };
  const Case cases[] = {
      {"digits", QString(kLong, u'7')},
      {"a letter and combining marks", u'a' + QString(kLong, QChar(0x0301))},
      {"surrogate pairs", QStringLiteral("\U0001D7D8").repeated(kLong / 2 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int changes = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&field, &QLineEdit::textChanged, [&changes] { ++changes; });
    PasteKeys(c.text);
    QTest::keyClicks(&field, QStringLiteral("5"));
    QObject::disconnect(counting);
    EXPECT_EQ(field.text(), c.text + u'5');
    EXPECT_EQ(changes, 2);
    // What the field lays out, and shapes again on each change: none of the text.
    EXPECT_TRUE(field.displayText().isEmpty());
    // Input methods are still told the field holds an ordinary number.
    EXPECT_EQ(field.inputMethodHints(), hints);
    EXPECT_EQ(field.testAttribute(Qt::WA_InputMethodEnabled), inputMethod);
  }
  // Once short again, the field lays out its text itself.
  TypeOver(&field, QStringLiteral("12"));
  EXPECT_EQ(field.displayText(), QStringLiteral("12"));
  // A text written by the program is not laid out either.
  Form().OhmEdt->setFocus();
  field.setText(QString(kLong, u'3'));
  EXPECT_TRUE(field.displayText().isEmpty());
}

TEST_F(LongFieldEditingTest, KeysMoveSelectDeleteAndCopyAsInAShortText) {
  // Combining marks, a surrogate pair, separators and a blank near the caret.
  const QString end = QStringLiteral("12.5 e\u0301\U0001D7D8 7-8");
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"left by characters",
       {{Qt::Key_Left, none},
        {Qt::Key_Left, none},
        {Qt::Key_Left, none},
        {Qt::Key_Left, none},
        {Qt::Key_Left, none}}},
      {"right by characters",
       {{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Right, none}, {Qt::Key_Right, none}}},
      {"select and copy",
       {{Qt::Key_Left, shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Insert, ctrl}}},
      {"an arrow after a selection",
       {{Qt::Key_Left, shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Right, none}}},
      {"words",
       {{Qt::Key_Left, ctrl},
        {Qt::Key_Left, ctrl},
        {Qt::Key_Left, ctrl},
        {Qt::Key_Right, ctrl | shift}}},
      {"delete characters",
       {{Qt::Key_Left, ctrl},
        {Qt::Key_Left, ctrl},
        {Qt::Key_Left, ctrl},
        {Qt::Key_Left, none},
        {Qt::Key_Delete, none},
        {Qt::Key_Delete, none}}},
      {"delete a word", {{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Delete, ctrl}}},
      {"cut",
       {{Qt::Key_Left, none},
        {Qt::Key_Left, shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Delete, shift}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome expected = Press(Short(QString(), end), c.keys);
    EXPECT_EQ(Press(Long(QString(), end), c.keys), expected);
  }
}

TEST_F(LongFieldEditingTest, TheContextMenuCopiesAndCutsALongText) {
  QLineEdit& field = Field();
  const QString text = Long(QString(), QStringLiteral("0123456789"));
  for (const char* entry : {"edit-copy", "edit-cut"}) {
    SCOPED_TRACE(entry);
    PasteKeys(text);
    field.setSelection(static_cast<int>(text.size()) - 4, 3);
    QGuiApplication::clipboard()->clear();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&field, &event);
    auto* menu = field.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    auto* action = menu->findChild<QAction*>(QLatin1String(entry));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    menu->close();
    delete menu;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("678"));
    EXPECT_EQ(field.text().right(4), std::string_view(entry) == "edit-cut"
                                         ? QStringLiteral("3459")
                                         : QStringLiteral("6789"));
  }
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// What a screen reader is told about the field: on a long text, what it is told on a short one.
class LongFieldAccessibilityTest : public LongFieldEditingTest {
 protected:
  // Words, blanks and sentences, so that every boundary lies near any offset.
  static QString Filler(int times) { return QStringLiteral("Ab cd. ").repeated(times); }
  static const inline QString kEnd = QStringLiteral("12.5 e\u0301\U0001D7D8 7-8. Ok");

  QAccessibleInterface* Interface() const {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&Field());
    EXPECT_NE(iface, nullptr);
    return iface;
  }
  static QString States(const QAccessibleInterface& iface) {
    const QAccessible::State s = iface.state();
    return QStringLiteral(
               "editable %1 readOnly %2 password %3 focusable %4 focused %5 "
               "selectable %6 disabled %7 invisible %8")
        .arg(s.editable)
        .arg(s.readOnly)
        .arg(s.passwordEdit)
        .arg(s.focusable)
        .arg(s.focused)
        .arg(s.selectableText)
        .arg(s.disabled)
        .arg(s.invisible);
  }
  // What the text interface says around each of the last characters, offsets counted from the
  // end of the text.
  static QStringList Boundaries(QAccessibleTextInterface& text) {
    const int count = text.characterCount();
    QStringList said;
    using Query =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const std::pair<const char*, Query> queries[] = {
        {"before", &QAccessibleTextInterface::textBeforeOffset},
        {"at", &QAccessibleTextInterface::textAtOffset},
        {"after", &QAccessibleTextInterface::textAfterOffset},
    };
    const std::pair<const char*, QAccessible::TextBoundaryType> types[] = {
        {"char", QAccessible::CharBoundary},
        {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary},
    };
    // (From 1: Qt 6.4's own interface loops for ever on a word or sentence at the very end.)
    for (int fromEnd = 1; fromEnd <= 30; ++fromEnd) {
      for (const auto& [queryName, query] : queries) {
        for (const auto& [typeName, type] : types) {
          int start = 0;
          int end = 0;
          const QString found = (text.*query)(count - fromEnd, type, &start, &end);
          said << QStringLiteral("%1 %2 %3: '%4' %5..%6")
                      .arg(fromEnd)
                      .arg(QLatin1String(queryName), QLatin1String(typeName), found)
                      .arg(start < 0 ? start : start - count)
                      .arg(end < 0 ? end : end - count);
        }
      }
    }
    return said;
  }
};

TEST_F(LongFieldAccessibilityTest, ALongFieldIsTheEditableTextItHolds) {
  QLineEdit& field = Field();
  const QString shortText = Filler(30) + kEnd;
  const QString longText = Filler(3000) + kEnd;
  ASSERT_GE(longText.size(), kLong);

  // Qt's own interface on the short text.
  PasteKeys(shortText);
  field.setCursorPosition(static_cast<int>(shortText.size()) - 6);
  QAccessibleInterface* own = Interface();
  ASSERT_EQ(dynamic_cast<qtui::LongFieldAccessible*>(own), nullptr);
  const QString name = own->text(QAccessible::Name);
  const QString states = States(*own);
  const QStringList boundaries = Boundaries(*own->textInterface());
  EXPECT_EQ(name, QStringLiteral("Volts"));
  EXPECT_EQ(own->role(), QAccessible::EditableText);
  EXPECT_EQ(own->text(QAccessible::Value), shortText);

  PasteKeys(longText);
  const int size = static_cast<int>(longText.size());
  field.setCursorPosition(size - 6);
  QAccessibleInterface* iface = Interface();
  ASSERT_NE(dynamic_cast<qtui::LongFieldAccessible*>(iface), nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_FALSE(iface->state().passwordEdit);
  EXPECT_EQ(States(*iface), states);
  EXPECT_EQ(iface->text(QAccessible::Name), name);
  EXPECT_EQ(iface->text(QAccessible::Value), longText);

  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(iface->editableTextInterface(), nullptr);
  EXPECT_EQ(text->characterCount(), size);
  EXPECT_EQ(text->text(size - static_cast<int>(kEnd.size()), size), kEnd);
  EXPECT_EQ(text->text(0, 6), QStringLiteral("Ab cd."));
  EXPECT_EQ(text->cursorPosition(), size - 6);
  EXPECT_EQ(Boundaries(*text), boundaries);
  int start = 0;
  int end = 0;
  EXPECT_EQ(text->textAtOffset(size - 2, QAccessible::LineBoundary, &start, &end), longText);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, size);
  // The end of the text answers, where Qt's own interface would never return.
  for (const QAccessible::TextBoundaryType type :
       {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
    EXPECT_EQ(text->textAtOffset(size, type, &start, &end), QString());
    EXPECT_EQ(text->textAfterOffset(size, type, &start, &end), QString());
  }
  EXPECT_EQ(text->textBeforeOffset(size, QAccessible::CharBoundary, &start, &end),
            QStringLiteral("k"));

  // Selection and caret both ways.
  EXPECT_EQ(text->selectionCount(), 0);
  field.setSelection(size - 4, 3);
  EXPECT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(size - 4, size - 1));
  text->setSelection(0, 5, 10);
  EXPECT_EQ(field.selectedText(), longText.mid(5, 5));
  text->setCursorPosition(7);
  EXPECT_EQ(field.cursorPosition(), 7);
  // The character under the caret is where the field drew it.
  field.setCursorPosition(size - 1);
  field.grab();
  const QRect drawn = text->characterRect(size - 2);
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_EQ(text->offsetAtPoint(drawn.center()), size - 2);

  // An edit through the interface is the user's edit; back to a short text, Qt's interface again.
  iface->editableTextInterface()->replaceText(size - 2, size, QStringLiteral("K"));
  EXPECT_EQ(field.text().right(3), QStringLiteral(". K"));
  TypeOver(&field, QStringLiteral("12"));
  EXPECT_EQ(dynamic_cast<qtui::LongFieldAccessible*>(Interface()), nullptr);
  EXPECT_EQ(Interface()->text(QAccessible::Value), QStringLiteral("12"));
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

struct UndoStep {
  enum class Kind { Type, Key, Undo, Redo, Paste };
  Kind kind;
  QString text;  // typed, or put on the clipboard and pasted ("{x}" is the filler)
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// Undo and Redo step through a long text as the field's own history steps through a short one,
// crossing the long-text length either way: the same keys, then Undo and Redo from the context
// menu, leave the same text, caret, selection and enabled entries as Qt's own undo and redo on a
// short text (its filler shorter), step by step.
class LongFieldUndoTest : public LongFieldEditingTest {
 protected:
  using Step = UndoStep;
  static Step Type(const char16_t* text) {
    return {Step::Kind::Type, QString::fromUtf16(text), Qt::Key_unknown, {}};
  }
  static Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return {Step::Kind::Key, {}, key, modifiers};
  }
  static Step PasteText(const char16_t* text) {
    return {Step::Kind::Paste, QString::fromUtf16(text), Qt::Key_unknown, {}};
  }
  static inline const Step kUndo{Step::Kind::Undo, {}, Qt::Key_unknown, {}};
  static inline const Step kRedo{Step::Kind::Redo, {}, Qt::Key_unknown, {}};

  // The field's text with the selection in brackets, the caret as '|', the filler as "<x>".
  QString Shown(const QString& filler) const {
    const QLineEdit& field = Field();
    QString text = field.text();
    struct Mark {
      qsizetype at;
      QChar mark;
    };
    std::vector<Mark> marks{{field.cursorPosition(), u'|'}};
    if (field.hasSelectedText()) {
      marks.push_back({field.selectionEnd(), u']'});
      marks.push_back({field.selectionStart(), u'['});
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark& a, const Mark& b) { return a.at > b.at; });
    for (const Mark& m : marks) {
      text.insert(m.at, m.mark);
    }
    return text.replace(filler, QStringLiteral("<x>"));
  }

  QMenu* OpenMenu() const {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            Field().mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&Field(), &event);
    auto* menu = Field().findChild<QMenu*>();
    EXPECT_NE(menu, nullptr);
    return menu;
  }
  static QAction* Entry(const QMenu& menu, const char* name) {
    auto* action = menu.findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr);
    return action;
  }

  // Each step's outcome; `own` steps with Qt's own undo and redo, else with the context menu.
  QStringList Run(const QString& start, const std::vector<Step>& steps, int fillerLength,
                  bool own) const {
    const QString filler(fillerLength, u'x');
    const auto expand = [&filler](QString text) {
      return text.replace(QStringLiteral("{x}"), filler);
    };
    QLineEdit& field = Field();
    field.setFocus();
    field.setText(expand(start));
    field.setCursorPosition(static_cast<int>(field.text().size()));
    QStringList outcome;
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::Kind::Type:
          QTest::keyClicks(&field, step.text);
          break;
        case Step::Kind::Key:
          QTest::keyClick(&field, step.key, step.modifiers);
          break;
        case Step::Kind::Paste:
          QGuiApplication::clipboard()->setText(expand(step.text));
          QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        case Step::Kind::Undo:
        case Step::Kind::Redo: {
          const bool undo = step.kind == Step::Kind::Undo;
          if (own) {
            undo ? field.undo() : field.redo();
          } else {
            QMenu* menu = OpenMenu();
            Entry(*menu, undo ? "edit-undo" : "edit-redo")->trigger();
            delete menu;
          }
          break;
        }
      }
      bool canUndo = false;
      bool canRedo = false;
      if (own) {
        canUndo = field.isUndoAvailable();
        canRedo = field.isRedoAvailable();
      } else {
        QMenu* menu = OpenMenu();
        canUndo = Entry(*menu, "edit-undo")->isEnabled();
        canRedo = Entry(*menu, "edit-redo")->isEnabled();
        delete menu;
      }
      outcome << QStringLiteral("%1 undo %2 redo %3").arg(Shown(filler)).arg(canUndo).arg(canRedo);
    }
    return outcome;
  }
};

TEST_F(LongFieldUndoTest, UndoAndRedoStepAsOnAShortText) {
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  struct Case {
    const char* name;
    const char16_t* start;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"typed keys", u"{x}12", {Type(u"345"), kUndo, kRedo, kUndo, kUndo, kRedo}},
      {"a move ends a step",
       u"{x}12",
       {Type(u"3"), Press(Qt::Key_Left), Type(u"4"), kUndo, kUndo, kRedo, kRedo}},
      {"backspaces and deletes",
       u"{x}12345",
       {Press(Qt::Key_Backspace), Press(Qt::Key_Backspace), kUndo, kRedo, Press(Qt::Key_Left),
        Press(Qt::Key_Left), Press(Qt::Key_Delete), Press(Qt::Key_Delete), kUndo, kRedo, Type(u"9"),
        kUndo, kUndo, kUndo}},
      {"typed over a selection",
       u"{x}12345",
       {Press(Qt::Key_Left, shift), Press(Qt::Key_Left, shift), Press(Qt::Key_Left, shift),
        Type(u"78"), kUndo, kRedo, kUndo, kUndo}},
      {"a selection deleted, then typing",
       u"{x}12345",
       {Press(Qt::Key_Left, shift), Press(Qt::Key_Left, shift), Press(Qt::Key_Delete), Type(u"6"),
        kUndo, kRedo, kUndo}},
      {"cut and paste",
       u"{x}12345",
       {Press(Qt::Key_Left, shift), Press(Qt::Key_Left, shift), Press(Qt::Key_Delete, shift),
        Press(Qt::Key_Left), Press(Qt::Key_Insert, shift), kUndo, kUndo, kRedo, kRedo}},
      {"a change after an undo drops the redo",
       u"{x}12",
       {Type(u"5"), kUndo, Type(u"6"), kRedo, kUndo, kRedo}},
      {"a long paste into a short text",
       u"12",
       {PasteText(u"{x}34"), Type(u"5"), kUndo, kUndo, kRedo, kRedo, kUndo}},
      {"a long text typed over",
       u"{x}12",
       {Press(Qt::Key_Home, shift), Type(u"3"), kUndo, kRedo, kUndo}},
      {"surrogate pairs and combining marks",
       u"{x}1\U0001D7D8e\u0301",
       {Press(Qt::Key_Backspace), Press(Qt::Key_Backspace), kUndo, kRedo, kUndo,
        Press(Qt::Key_Left), Press(Qt::Key_Left), Press(Qt::Key_Delete), Press(Qt::Key_Delete),
        kUndo, kRedo}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString start = QString::fromUtf16(c.start);
    const QStringList expected = Run(start, c.steps, 200, true);
    EXPECT_EQ(Run(start, c.steps, static_cast<int>(kLong) + 100, false), expected);
    // A short text with the menu: the field's own steps too.
    EXPECT_EQ(Run(start, c.steps, 200, false), expected);
  }
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

using FieldHistoryTest = LongFieldEditingTest;

// A write by the program (the calculation empties the fields) leaves nothing to undo or redo, as
// QLineEdit's setText does, even where the text written is the text the field held.
TEST_F(FieldHistoryTest, AProgramWriteForgetsTheHistory) {
  QLineEdit& watt = *Form().WattEdt;
  QTest::keyClicks(&watt, QStringLiteral("5"));
  QTest::keyClick(&watt, Qt::Key_Backspace);  // empty again, with two steps to undo
  Type(Form().VoltEdt, QStringLiteral("12"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  Click(Form().CalculateBtn);
  for (QLineEdit* field : {Form().VoltEdt, Form().WattEdt, Form().OhmEdt}) {
    SCOPED_TRACE(field->objectName().toStdString());
    EXPECT_TRUE(field->text().isEmpty());
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &event);
    auto* menu = field->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("edit-undo"))->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("edit-redo"))->isEnabled());
    delete menu;
  }
}

}  // namespace
}  // namespace ui_test
