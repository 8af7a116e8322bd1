// Where the keyboard focus goes on the real, active window.

#include <QApplication>
#include <QTest>

#include "core/Exceptions.h"
#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

class FocusTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }

  // Another window of the desktop takes the activation, then the user comes back.
  void DeactivateAndActivateAgain() {
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(Window().isActiveWindow());
    other.hide();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }
};

TEST_F(FocusTest, TheFirstActivationFocusesTheVoltageField) {
  EXPECT_EQ(QApplication::focusWidget(), Form().VoltEdt);
  EXPECT_EQ(Window().ActiveControl(), &Window().VoltEdt());
}

TEST_F(FocusTest, DisablingTheFocusedControlLeavesTheFocusOnTheWindowUntilTheUserMovesIt) {
  // Qt by itself would hand the focus on to the next field.
  Window().VoltEdt().SetEnabled(false);
  EXPECT_EQ(QApplication::focusWidget(), &Window());
  EXPECT_EQ(Window().ActiveControl(), nullptr);

  DeactivateAndActivateAgain();
  EXPECT_EQ(QApplication::focusWidget(), &Window()) << FocusName().toStdString();
  EXPECT_EQ(Window().ActiveControl(), nullptr);

  // Typing now reaches no field.
  QTest::keyClicks(&Window(), QStringLiteral("12"));
  EXPECT_EQ(Form().WattEdt->text(), QString());

  Type(Form().OhmEdt, QStringLiteral("4"));
  EXPECT_EQ(Window().ActiveControl(), &Window().OhmEdt());
}

TEST_F(FocusTest, AFocusedFieldKeepsTheFocusAcrossDeactivation) {
  Type(Form().AmpereEdt, QStringLiteral("2"));
  DeactivateAndActivateAgain();
  EXPECT_EQ(QApplication::focusWidget(), Form().AmpereEdt);
}

TEST_F(FocusTest, FocusingADisabledControlRaisesAndLeavesTheFocus) {
  EXPECT_THROW(Window().CalculateBtn().SetFocus(), rtl::EInvalidOperation);
  EXPECT_EQ(QApplication::focusWidget(), Form().VoltEdt);
}

TEST_F(FocusTest, AfterAnErrorBoxTheFocusReturnsWhereItWas) {
  Paste(Form().VoltEdt, QStringLiteral("x"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  dialogs_.Expect();
  Click(Form().CalculateBtn);
  dialogs_.WaitForExpected();
  Window().activateWindow();  // the window manager's part once the box has gone
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  EXPECT_EQ(QApplication::focusWidget(), Form().CalculateBtn);
}

}  // namespace
}  // namespace ui_test
