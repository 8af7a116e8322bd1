#pragma once
// The application's message boxes as Qt message boxes, application-modal, owned by the main
// window once it exists and captioned with the application title.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "form/MessageDialogs.h"

namespace qtui {

class QtMessageDialogs final : public form::MessageDialogs {
 public:
  void SetTitle(const QString& title) { title_ = title; }
  void SetOwner(QWidget* owner) { owner_ = owner; }

  // x = y = -1 centres the box on the screen that shows the main window.
  void ShowMessagePos(const std::u16string& message, int x, int y) override;
  void ShowError(const std::u16string& text) override;

 private:
  QString title_;
  QPointer<QWidget> owner_;
};

// What a box shows of a message: the message itself, or, where it is too long to fit on the
// screen, the message cut in the middle. Runs of more than `maxRun` code units without a blank are
// shortened to `maxRun` around an ellipsis (a box can't wrap a run), and the whole text to
// `maxLength`. A surrogate pair is never split.
QString DisplayedMessage(const std::u16string& message, std::size_t maxRun = 72,
                         std::size_t maxLength = 1200);

}  // namespace qtui
