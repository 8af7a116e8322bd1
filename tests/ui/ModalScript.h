#pragma once
// Answers modal dialogs as a script says: each dialog that opens goes to the next step, which
// looks at it and closes it the way a user would. A dialog that no step expects fails the test
// and is closed.

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace ui_test {

class ModalScript final : public QObject {
 public:
  using Step = std::function<void(QWidget& dialog)>;

  ModalScript();

  void Then(Step step) { steps_.push_back(std::move(step)); }
  // Dialogs seen so far, expected or not.
  int Seen() const { return seen_; }
  // Steps still waiting for their dialog.
  int Pending() const { return static_cast<int>(steps_.size()); }
  // Forgets the steps still waiting, for a dialog that may or may not have come.
  void Discard() { steps_.clear(); }

 private:
  void Poll();

  QTimer timer_;
  std::deque<Step> steps_;
  int seen_ = 0;
};

// Ways a user closes a message box.
void PressEnter(QWidget& dialog);
void PressEscape(QWidget& dialog);
void UseTheCloseBox(QWidget& dialog);

}  // namespace ui_test
