// Pasting into an entry field by every way a user has (Shift+Insert, the context menu, a drop):
// the field keeps what stands before the first line break and filters nothing else. The context
// menu names only keys that work in the field.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <map>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

// Checks what reaches the volt field when text is pasted, and which keys its context menu
// advertises. The base fixture starts the window and wraps the field's key handler in a counter,
// so a test can tell text that arrived whole from text sent through the handler key by key. A
// derived fixture adds three ways to paste that share one signature, which lets a single table of
// texts run through each of them. Start has to come before the wrapping, since the field belongs
// to the window it creates.
class PasteTest : public KestrinFixture {
 protected:
  void SetUp() override {
    Start();
    controls::Edit& volts = Window().VoltEdt();
    // The old handler is copied into the capture before the assignment replaces it, so the wrapper
    // counts the key and then calls the original instead of itself.
    volts.OnKeyPress = [this, handler = volts.OnKeyPress](char16_t& key) {
      ++filtered_;
      handler(key);
    };
  }

  // Opens the field's context menu as a right click would and hands it to `use`.
  void WithContextMenu(QLineEdit* edit, const std::function<void(QMenu&)>& use) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &request);
    // The menu is still open when sendEvent returns, so it can be picked up as the active popup.
    // If none is found, the assertion leaves only this helper and the calling test runs on.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    use(*menu);
    // This runs even when an assertion inside `use` fails, because that assertion returns from the
    // callback alone. An open popup would otherwise stay active for what follows.
    menu->close();
  }

  int filtered_ = 0;
};

// Looks an entry up by object name, which doesn't depend on its visible text or key hint. Gives
// null when no entry matches, so callers assert before using it.
QAction* Entry(const QMenu& menu, const QString& name) {
  for (QAction* action : menu.actions()) {
    if (action->objectName() == name) {
      return action;
    }
  }
  return nullptr;
}

struct PasteCase {
  const char* name;
  QString pasted;
  QString kept;
};

class PasteWays : public PasteTest {
 public:
  void PasteByKey(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
  }
  void PasteByMenu(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    WithContextMenu(edit, [](QMenu& menu) {
      QAction* paste = Entry(menu, QStringLiteral("edit-paste"));
      ASSERT_NE(paste, nullptr);
      paste->trigger();
    });
  }
  void PasteByDrop(QLineEdit* edit, const QString& text) {
    // Both events hold only a pointer to this data, so it has to outlive them.
    QMimeData data;
    data.setText(text);
    // Two pixels from the right edge lies beyond a short text, so the drop lands behind it, where
    // the other two ways have their caret.
    const QPoint at(edit->width() - 2, 5);
    // Qt delivers a drop only to the widget that took the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    EXPECT_TRUE(drop.isAccepted());
  }
};

TEST_F(PasteWays, APasteKeepsWhatStandsBeforeTheFirstLineBreak) {
  // The kept text ends at the first CR or LF, whichever comes first: "12\r34" gives "12", so a
  // field holding "5" ends as "512". With "\n12" nothing is kept and the field stays "5".
  const PasteCase cases[] = {
      {"one line", "12.5", "12.5"},
      {"a value copied from a spreadsheet cell", "12\n", "12"},
      {"CR LF", "12\r\n", "12"},
      {"a CR alone", "12\r34", "12"},
      {"several lines", "1\n2\n3", "1"},
      {"a line break first", "\n12", ""},
      {"the rest of the line stays unfiltered", "-1.5e3 x\t9\r\n7", "-1.5e3 x\t9"},
      {"a Unicode line separator is no CR or LF", "1\u20282", "1\u20282"},
  };
  const std::pair<const char*, void (PasteWays::*)(QLineEdit*, const QString&)> ways[] = {
      {"Shift+Insert", &PasteWays::PasteByKey},
      {"context menu", &PasteWays::PasteByMenu},
      {"drop", &PasteWays::PasteByDrop},
  };
  QLineEdit* volts = Form().VoltEdt;
  for (const auto& [way, paste] : ways) {
    for (const PasteCase& c : cases) {
      SCOPED_TRACE(std::string(way) + ": " + c.name);
      volts->setText(QStringLiteral("5"));
      volts->setFocus();
      // With the caret behind the 5 and nothing selected, each paste appends, so the result is "5"
      // plus the kept part. The counter starts again at zero for each of the 24 combinations.
      volts->end(false);
      filtered_ = 0;
      (this->*paste)(volts, c.pasted);
      EXPECT_EQ(volts->text(), QStringLiteral("5") + c.kept);
      EXPECT_EQ(filtered_, 0);
    }
  }
}

TEST_F(PasteWays, APasteReplacesTheSelectionEvenWithNothingBeforeTheLineBreak) {
  QLineEdit* volts = Form().VoltEdt;
  volts->setText(QStringLiteral("123"));
  volts->setFocus();
  volts->selectAll();
  // Nothing stands before the break, yet the selected "123" must still go: the paste replaces it
  // with an empty text.
  PasteByKey(volts, QStringLiteral("\r\n4"));
  EXPECT_EQ(volts->text(), QString());
}

TEST_F(PasteWays, AValueCopiedWithItsLineBreakCalculates) {
  PasteByKey(Form().VoltEdt, QStringLiteral("12\r\n"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  Click(Form().CalculateBtn);
  EXPECT_TRUE(dialogs_.Seen().empty());
  const QAbstractItemModel* results = Form().ResultGrid->model();
  ASSERT_GE(results->rowCount(), 1);
  EXPECT_EQ(results->index(0, 0).data().toString(), QStringLiteral("12"));
  // 12 squared divided by 4 is 36, so the break was gone before the text was read as a number.
  EXPECT_EQ(results->index(0, 1).data().toString(), QStringLiteral("36"));
}

TEST_F(PasteTest, TheContextMenuNamesOnlyKeysThatWorkInTheField) {
  const auto native = [](QKeyCombination keys) {
    return QKeySequence(keys).toString(QKeySequence::NativeText);
  };
  // An empty hint means the entry must show no key at all.
  const std::map<QString, QString> hints = {
      {"edit-undo", ""},
      {"edit-redo", ""},
      {"edit-cut", native(Qt::SHIFT | Qt::Key_Delete)},
      {"edit-copy", native(Qt::CTRL | Qt::Key_Insert)},
      {"edit-paste", native(Qt::SHIFT | Qt::Key_Insert)},
      {"edit-delete", ""},
      {"select-all", ""},
  };
  QLineEdit* volts = Form().VoltEdt;
  volts->setText(QStringLiteral("12"));
  volts->setFocus();
  WithContextMenu(volts, [&](QMenu& menu) {
    for (const auto& [name, hint] : hints) {
      SCOPED_TRACE(name.toStdString());
      const QAction* action = Entry(menu, name);
      ASSERT_NE(action, nullptr);
      // The hint is what follows the first tab in the entry's text, and is empty if there is no
      // tab. The action itself must carry no shortcut, so the hint is text only.
      EXPECT_EQ(action->text().section(QLatin1Char('\t'), 1), hint);
      EXPECT_TRUE(action->shortcut().isEmpty());
    }
    // No entry of any kind advertises a key the entry filter drops.
    for (const QAction* action : menu.actions()) {
      const QString hint = action->text().section(QLatin1Char('\t'), 1);
      for (const Qt::Key letter :
           {Qt::Key_Z, Qt::Key_Y, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A}) {
        EXPECT_NE(hint, native(Qt::CTRL | letter)) << action->text().toStdString();
        EXPECT_NE(hint, native(Qt::CTRL | Qt::SHIFT | letter)) << action->text().toStdString();
      }
    }
  });
}

TEST_F(PasteTest, TheKeysTheMenuNamesWork) {
  QLineEdit* volts = Form().VoltEdt;
  volts->setText(QStringLiteral("12.5"));
  volts->setFocus();
  volts->selectAll();
  QTest::keyClick(volts, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12.5"));
  // Selects "12" of "12.5", so the cut leaves ".5" and the paste at the end makes ".512".
  volts->setSelection(0, 2);
  QTest::keyClick(volts, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
  EXPECT_EQ(volts->text(), QStringLiteral(".5"));
  volts->end(false);
  QTest::keyClick(volts, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(volts->text(), QStringLiteral(".512"));
  // Copy, cut and paste by these keys must all bypass the key handler.
  EXPECT_EQ(filtered_, 0);
}

}  // namespace
}  // namespace ui_test
