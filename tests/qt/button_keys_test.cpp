// The keyboard on the window's buttons: a focused button is the default one, showing so, and
// Enter (Return or the keypad's Enter) clicks it as Space does. Enter in a field stays filtered.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

class ButtonKeysTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }

  // Rows holding a result; the list starts with empty rows.
  int Results() const {
    const QAbstractItemModel& list = *Form().ResultGrid->model();
    int filled = 0;
    for (int row = 0; row < list.rowCount(); ++row) {
      filled += list.index(row, 0).data().toString().isEmpty() ? 0 : 1;
    }
    return filled;
  }

  void FillTwoFields() {
    Type(Form().VoltEdt, QStringLiteral("12"));
    Type(Form().OhmEdt, QStringLiteral("4"));
  }
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

const KeyCase kPressingKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

TEST_F(ButtonKeysTest, EnterAndSpaceOnCalculate) {
  for (const KeyCase& c : kPressingKeys) {
    SCOPED_TRACE(c.name);
    FillTwoFields();
    const int before = Results();
    Form().CalculateBtn->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusName(), QStringLiteral("CalculateBtn"));
    EXPECT_TRUE(Form().CalculateBtn->isDefault());  // the default-button look
    QTest::keyClick(Form().CalculateBtn, c.key, c.modifiers);
    EXPECT_EQ(Results(), before + 1);
    // The cycle ran to its end: the focus is back in the voltage field.
    EXPECT_EQ(FocusName(), QStringLiteral("VoltEdt"));
    EXPECT_FALSE(Form().CalculateBtn->isDefault());
  }
  EXPECT_TRUE(dialogs_.Seen().empty());
}

TEST_F(ButtonKeysTest, EnterAndSpaceOnCopyToClipboard) {
  FillTwoFields();
  Click(Form().CalculateBtn);
  ASSERT_EQ(Results(), 1);
  for (const KeyCase& c : kPressingKeys) {
    SCOPED_TRACE(c.name);
    QApplication::clipboard()->clear();
    // Back from the last confirmation, as a user clicking the window would be.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    Form().VoltEdt->setFocus(Qt::BacktabFocusReason);
    Form().CopyBtn->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusName(), QStringLiteral("CopyBtn"));
    EXPECT_TRUE(Form().CopyBtn->isDefault());
    const std::size_t seen = dialogs_.Seen().size();
    dialogs_.Expect();  // the confirmation
    QTest::keyClick(Form().CopyBtn, c.key, c.modifiers);
    dialogs_.WaitForExpected();
    EXPECT_EQ(dialogs_.Seen().size(), seen + 1);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Volts\t")));
  }
}

TEST_F(ButtonKeysTest, OnlyTheFocusedButtonIsTheDefaultOne) {
  FillTwoFields();
  Form().CalculateBtn->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(Form().CalculateBtn->isDefault());
  EXPECT_FALSE(Form().CopyBtn->isDefault());
  Form().OhmEdt->setFocus(Qt::BacktabFocusReason);
  EXPECT_FALSE(Form().CalculateBtn->isDefault());
}

TEST_F(ButtonKeysTest, EnterInAFieldClicksNothing) {
  FillTwoFields();
  ASSERT_TRUE(Form().CalculateBtn->isEnabled());
  for (const KeyCase& c : kPressingKeys) {
    if (c.key == Qt::Key_Space) {
      continue;
    }
    SCOPED_TRACE(c.name);
    QTest::keyClick(Form().OhmEdt, c.key, c.modifiers);
    EXPECT_EQ(Results(), 0);
    EXPECT_EQ(Form().OhmEdt->text(), QStringLiteral("4"));
  }
  EXPECT_TRUE(dialogs_.Seen().empty());
}

}  // namespace
}  // namespace ui_test
