// A very long pasted text: the error box shows it whole, scrolling inside a box that stays on the
// screen, and the window goes on.

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <string_view>
#include <vector>

#include "qt/KestrinFixture.h"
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
