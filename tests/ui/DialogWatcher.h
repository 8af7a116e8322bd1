#pragma once
// Watches for modal dialogs while a test runs: records each one, closes it as a user would, and
// fails the test for any dialog the test did not announce.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <vector>

namespace ui_test {

struct SeenDialog {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QPointer<QWidget> owner;
  bool modal = false;
  QRect geometry;  // where it stood, without the window frame
  QRect area;      // the available area of its screen
};

class DialogWatcher final : public QObject {
 public:
  DialogWatcher();

  // The next `count` dialogs are expected.
  void Expect(int count = 1) { expected_ += count; }
  const std::vector<SeenDialog>& Seen() const { return seen_; }
  // Lets the event loop run until the expected dialogs have come and gone.
  void WaitForExpected();

 private:
  void Poll();

  QTimer timer_;
  int expected_ = 0;
  std::vector<SeenDialog> seen_;
};

}  // namespace ui_test
