// What assistive technology is told by the real window: its role, the announcement of a result on
// the focused field, and which caret moves reach it.

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>
#include <utility>
#include <vector>

#include "qt/KestrinFixture.h"
#include "qt/UnfocusedCaretFilter.h"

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

// Every update that gets past the filter, as (type, source).
std::vector<std::pair<QAccessible::Event, QObject*>> passed;
void RecordUpdate(QAccessibleEvent* event) {
  passed.emplace_back(event->type(), event->object());
}

// A window with two fields, the first focused, and a recorder installed before the filter. Qt
// passes no update to any handler while no screen reader is there (as on the offscreen platform),
// so the tests hand events to the filter's handler themselves.
class CaretFilterTest : public testing::Test {
 protected:
  CaretFilterTest() {
    window_.resize(200, 100);
    focused_->setFocus();
    passed.clear();
    QAccessible::installUpdateHandler(&RecordUpdate);
  }
  ~CaretFilterTest() override { QAccessible::installUpdateHandler(nullptr); }

  // The handler in place now, left in place.
  static QAccessible::UpdateHandler Installed() {
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
  }
  static void Send(QAccessible::UpdateHandler handler, QAccessibleEvent&& event) {
    handler(&event);
  }

  QWidget window_;
  QLineEdit* focused_ = new QLineEdit(QStringLiteral("12"), &window_);
  QLineEdit* other_ = new QLineEdit(QStringLiteral("4"), &window_);
};

TEST_F(CaretFilterTest, OnlyTheFocusedControlsCaretMovesPass) {
  ASSERT_EQ(window_.focusWidget(), focused_);
  qtui::UnfocusedCaretFilter filter;
  const QAccessible::UpdateHandler handler = Installed();
  ASSERT_NE(handler, &RecordUpdate);
  Send(handler, QAccessibleTextCursorEvent(other_, 0));
  Send(handler, QAccessibleTextCursorEvent(focused_, 1));
  Send(handler, QAccessibleEvent(other_, QAccessible::Focus));
  Send(handler, QAccessibleTextRemoveEvent(other_, 0, QStringLiteral("4")));
  const std::vector<std::pair<QAccessible::Event, QObject*>> expected{
      {QAccessible::TextCaretMoved, focused_},
      {QAccessible::Focus, other_},
      {QAccessible::TextRemoved, other_}};
  EXPECT_EQ(passed, expected);
}

TEST_F(CaretFilterTest, FiltersOnceHoweverManyAndHandsTheHandlerBack) {
  {
    qtui::UnfocusedCaretFilter first;
    const QAccessible::UpdateHandler handler = Installed();
    {
      qtui::UnfocusedCaretFilter second;  // a second window: no second layer
      EXPECT_EQ(Installed(), handler);
    }
    EXPECT_EQ(Installed(), handler) << "the first still filters after the second went";
  }
  EXPECT_EQ(Installed(), &RecordUpdate);
}

}  // namespace
}  // namespace ui_test
