// Thousands of random user actions on the real window with a fixed seed: after every one the
// enabling rules hold for the texts the fields show, the result list has one row per completed
// calculation below its header, and nothing has crashed.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>
#include <random>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

class SoakTest : public KestrinFixture {
 protected:
  void SetUp() override {
    Start();
    fields_ = {Form().VoltEdt, Form().WattEdt, Form().OhmEdt, Form().AmpereEdt};
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool OneIn(int n) { return Pick(n) == 0; }

  // The field that takes the keys: the window's focus widget once the window is active again
  // after a dialog (the desktop hands activation back to it).
  QLineEdit* FocusedField() {
    if (QApplication::activeWindow() != &Window()) {
      Window().activateWindow();
      static_cast<void>(QTest::qWaitForWindowActive(&Window()));
    }
    return qobject_cast<QLineEdit*>(Window().focusWidget());
  }

  int Filled() const {
    int filled = 0;
    for (const QLineEdit* field : fields_) {
      filled += field->text().isEmpty() ? 0 : 1;
    }
    return filled;
  }

  // A key a user might press in a field, with the text the keyboard gives it.
  void TypeSomething(QLineEdit* field) {
    struct Press {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      QString text;
    };
    Press press{Qt::Key_unknown, Qt::NoModifier, {}};
    switch (Pick(11)) {
      case 0:
      case 1:
      case 8:
      case 9:
      case 10: {
        const int digit = Pick(10);
        press = {static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::NoModifier,
                 QString(QChar(u'0' + digit))};
        break;
      }
      case 2:
        press = OneIn(2) ? Press{Qt::Key_Period, Qt::NoModifier, "."}
                         : Press{Qt::Key_Comma, Qt::NoModifier, ","};
        break;
      case 3: {
        const int letter = Pick(26);
        press = {static_cast<Qt::Key>(Qt::Key_A + letter), Qt::ControlModifier,
                 QString(QChar(1 + letter))};
        break;
      }
      case 4:
        press = {Qt::Key_Backspace, Qt::NoModifier, "\b"};
        break;
      case 5: {
        static const Press kControls[] = {
            {Qt::Key_Return, Qt::NoModifier, "\r"}, {Qt::Key_Escape, Qt::NoModifier, "\x1b"},
            {Qt::Key_Minus, Qt::NoModifier, "-"},   {Qt::Key_Space, Qt::NoModifier, " "},
            {Qt::Key_E, Qt::NoModifier, "e"},       {Qt::Key_Backspace, Qt::ControlModifier, {}}};
        press = kControls[Pick(std::size(kControls))];
        break;
      }
      case 6:
        press = {Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U0001F600")};
        break;
      case 7: {
        char16_t unit = 0;
        do {
          unit = static_cast<char16_t>(Pick(0x10000));
        } while (QChar::isSurrogate(unit) || unit < 0x20);
        press = {Qt::Key_unknown, Qt::NoModifier, QString(QChar(unit))};
        break;
      }
      default:
        break;
    }
    QTest::sendKeyEvent(QTest::Click, field, press.key, press.text, press.modifiers);
  }

  // Mostly numbers, some in forms that can't be typed, some no number at all.
  QString RandomText() {
    static const QString kNumbers[] = {"12",  "4",   "0.5",   "-3",   "1.5e3",
                                       " 7 ", "2.5", "1e400", "0.001"};
    if (!OneIn(5)) {
      return kNumbers[Pick(std::size(kNumbers))];
    }
    static const QString kAlphabet = QStringLiteral("0123456789..,,--+eE x\u00e9");
    const int length = OneIn(10) ? 300 + Pick(300) : Pick(8);
    QString text;
    for (int i = 0; i < length; ++i) {
      text += kAlphabet.at(Pick(static_cast<int>(kAlphabet.size())));
    }
    return text;
  }

  void CloseTheNextDialog() {
    static void (*const kWays[])(QWidget&) = {&PressEnter, &PressEscape, &UseTheCloseBox};
    dialogs_.Then(kWays[Pick(3)]);
  }

  void ClickCalculate() {
    const bool twoGiven = Filled() == 2;

    CloseTheNextDialog();  // an error, unless the cycle completes
    Click(Form().CalculateBtn);
    const bool completed = twoGiven && Filled() == 0;
    if (completed) {
      ++completed_;
      EXPECT_EQ(dialogs_.Pending(), 1) << "a completed calculation shows nothing";
      dialogs_.Discard();
    } else {
      EXPECT_EQ(dialogs_.Pending(), 0) << "a failed calculation shows its error";
    }
  }

  void ClickCopy() {
    CloseTheNextDialog();
    Click(Form().CopyBtn);
    EXPECT_EQ(dialogs_.Pending(), 0) << "the confirmation";
    EXPECT_EQ(QApplication::clipboard()->text().count(QStringLiteral("\r\n")), completed_);
  }

  void Act() {
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2:
      case 3:
        if (QLineEdit* field = FocusedField()) {
          TypeSomething(field);
        }
        break;
      case 10:
      case 4:  // paste over the field's text or at the caret with Shift+Insert
        if (QLineEdit* field = FocusedField()) {
          QApplication::clipboard()->setText(RandomText());
          if (!OneIn(4)) {
            field->selectAll();
          }
          QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        }
        break;
      case 11:
      case 5:  // delete: a character, or everything
        if (QLineEdit* field = FocusedField()) {
          if (!OneIn(3)) {
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
          }
          QTest::keyClick(field, OneIn(2) ? Qt::Key_Delete : Qt::Key_Backspace);
        }
        break;
      case 6:
      case 7:  // put the caret into a field (a disabled one ignores the click)
        QTest::mouseClick(fields_[Pick(4)], Qt::LeftButton);
        break;
      default:
        if (Form().CalculateBtn->isEnabled() && (OneIn(2) || !Form().CopyBtn->isEnabled())) {
          ClickCalculate();
        } else if (Form().CopyBtn->isEnabled()) {
          ClickCopy();
        }
        break;
    }
  }

  // The enabling rules for the texts the fields show now, and the size of the result list.
  testing::AssertionResult RulesHold() const {
    const int filled = Filled();
    for (const QLineEdit* field : fields_) {
      const bool expected = filled != 2 || !field->text().isEmpty();
      if (field->isEnabled() != expected) {
        return testing::AssertionFailure()
               << field->objectName().toStdString() << " is " << (expected ? "disabled" : "enabled")
               << " with " << filled << " fields filled";
      }
    }
    if (Form().CalculateBtn->isEnabled() != (filled == 2)) {
      return testing::AssertionFailure() << "Calculate wrong with " << filled << " fields filled";
    }
    const int rows = Window().ResultGrid().RowCount();
    const int expectedRows = completed_ == 0 ? 10 : completed_ + 1;
    if (rows != expectedRows) {
      return testing::AssertionFailure()
             << rows << " rows after " << completed_ << " completed calculations";
    }
    return testing::AssertionSuccess();
  }

  std::mt19937 random_{20261215};
  std::array<QLineEdit*, 4> fields_{};
  int completed_ = 0;
};

TEST_F(SoakTest, TwoThousandRandomActionsKeepTheRules) {
  for (int action = 0; action < 2000; ++action) {
    Act();
    ASSERT_TRUE(RulesHold()) << "after action " << action;
    ASSERT_FALSE(HasFailure()) << "after action " << action;
  }
  // The run reached the states that matter.
  const auto dialogs = static_cast<int>(dialogs_.Seen().size());
  std::printf("%d calculations completed, %d dialogs closed\n", completed_, dialogs);
  EXPECT_GT(completed_, 10);
  EXPECT_GT(dialogs, 50);
}

}  // namespace
}  // namespace ui_test
