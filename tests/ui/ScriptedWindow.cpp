/*
 * Starts the application's window, drives it with mouse and keys, and tears it down. Tests call
 * Start themselves, and it returns once the window is active.
 */
#include "ui/ScriptedWindow.h"

#include <QTest>

#include "ui/KestrinFixture.h"

namespace ui_test {

void ScriptedWindow::Start() {
  kestrin_ = std::make_unique<qtui::Kestrin>(qtui::StartupOptions{kBuiltInStyles, kExecutable});
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
}

void ScriptedWindow::TearDown() {
  // The window goes before the application's look is reset.
  kestrin_.reset();
  ResetApplicationLook();
  EXPECT_EQ(dialogs_.Pending(), 0) << "an expected dialog did not appear";
}

void ScriptedWindow::Type(QLineEdit* edit, const QString& keys) {
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClicks(edit, keys);
}

void ScriptedWindow::Paste(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  // With everything selected, insert replaces the old text.
  edit->selectAll();
  edit->insert(text);  // what the field's own paste does
}

void ScriptedWindow::Click(QPushButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace ui_test
