// A very long pasted text: the error box shows it whole, scrolling inside a box that stays on the
// screen, and the window goes on.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "ui/KestrinFixture.h"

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

}  // namespace
}  // namespace ui_test
