// What assistive technology is told by the real window: its role and the announcement of a result
// on the focused field. (Which caret moves reach a screen reader shows only with a real one: the
// offscreen platform reports no accessibility updates; see the end-to-end test with Orca.)

#include <QAccessible>
#include <vector>

#include "ui/KestrinFixture.h"

namespace ui_test {
namespace {

QString Description(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

class AccessibilityTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(AccessibilityTest, TheMainWindowIsAWindowNotAClientArea) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Kestrin Calculater"));
  // Its controls are still its children.
  EXPECT_EQ(window->indexOfChild(QAccessible::queryAccessibleInterface(Form().VoltEdt)) >= 0, true);
}

TEST_F(AccessibilityTest, AResultIsTheFocusedFieldsDescriptionUntilTheFocusLeaves) {
  Type(Form().VoltEdt, QStringLiteral("12"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  Click(Form().CalculateBtn);

  ASSERT_EQ(FocusName(), QStringLiteral("VoltEdt"));
  EXPECT_EQ(Description(Form().VoltEdt), QStringLiteral("12 volts, 36 watts, 4 ohms, 3 amperes"));
  for (QWidget* other : std::vector<QWidget*>{Form().WattEdt, Form().OhmEdt, Form().AmpereEdt,
                                              Form().CalculateBtn, &Window()}) {
    EXPECT_EQ(Description(other), QString()) << other->objectName().toStdString();
  }

  Type(Form().WattEdt, QStringLiteral("5"));
  EXPECT_EQ(Description(Form().VoltEdt), QString());

  // The next result goes where the focus is then, with nothing left of the one before.
  Type(Form().AmpereEdt, QStringLiteral("5"));
  Click(Form().CalculateBtn);
  EXPECT_EQ(Description(Form().VoltEdt), QStringLiteral("1 volt, 5 watts, 0.2 ohms, 5 amperes"));
}

}  // namespace
}  // namespace ui_test
