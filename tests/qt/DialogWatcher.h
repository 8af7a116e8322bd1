#pragma once
// Watches for modal dialogs while a test runs and closes each one: a dialog goes to the next
// scripted step if there is one (the step looks at it and closes it as a user would), else it is
// answered as a user would if the test announced it, else it fails the test and is closed.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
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
  using Step = std::function<void(QWidget& dialog)>;

  DialogWatcher();

  // The next `count` dialogs are expected; each is answered with its escape (or first) button.
  void Expect(int count = 1) { expected_ += count; }
  // The next dialog goes to `step`, which must close it. Steps come before announced dialogs.
  void Then(Step step) { steps_.push_back(std::move(step)); }
  // Forgets the steps still waiting, for a dialog that may or may not have come.
  void Discard() { steps_.clear(); }
  // Dialogs expected or scripted that have not come yet.
  int Pending() const { return expected_ + static_cast<int>(steps_.size()); }
  // Every dialog seen so far, expected or not.
  const std::vector<SeenDialog>& Seen() const { return seen_; }
  // Lets the event loop run until the expected dialogs have come and gone.
  void WaitForExpected();

 private:
  void Poll();

  QTimer timer_;
  int expected_ = 0;
  std::deque<Step> steps_;
  std::vector<SeenDialog> seen_;
};

// Ways a user closes a message box, for scripted steps.
void PressEnter(QWidget& dialog);
void PressEscape(QWidget& dialog);
void UseTheCloseBox(QWidget& dialog);

}  // namespace ui_test
