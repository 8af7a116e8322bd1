/*
 * Gives each widget test a running application and plays the user's mouse and keyboard on its
 * fields. Start must come before the helpers that read the window, since kestrin_ owns it.
 * TearDown destroys the window, then resets the look, and checks last that no expected dialog is
 * still pending.
 */
#include "qt/KestrinFixture.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

namespace ui_test {

void ResetApplicationLook() {
  qApp->setStyleSheet(QString());
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Read after setStyle, so the palette is the one that belongs to the new style.
  QApplication::setPalette(QApplication::style()->standardPalette());
}

void KestrinFixture::Start(const QString& styleDirectory, const QString& executable) {
  kestrin_ = std::make_unique<qtui::Kestrin>(
      qtui::StartupOptions{styleDirectory, executable, kDesktopFileName});
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
}

void KestrinFixture::TearDown() {
  kestrin_.reset();
  ResetApplicationLook();
  EXPECT_EQ(dialogs_.Pending(), 0) << "an expected dialog did not appear";
}

QString KestrinFixture::FocusName() const {
  const QWidget* focused = Window().focusWidget();
  return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

void KestrinFixture::Type(QLineEdit* edit, const QString& keys) {
  // Four pixels inside the right edge lies past a text that leaves room there, so the caret lands
  // at its end.
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier,
                    QPoint(edit->width() - 4, edit->height() / 2));
  QTest::keyClicks(edit, keys);
}

void KestrinFixture::TypeOver(QLineEdit* edit, const QString& keys) {
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClicks(edit, keys);
}

void KestrinFixture::Paste(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  edit->insert(text);  // what the field's paste does: replace the selection, unfiltered
}

void KestrinFixture::Click(QPushButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace ui_test
