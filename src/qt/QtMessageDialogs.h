#pragma once
// The application's message boxes as Qt message boxes, application-modal, owned by the main
// window once it exists and captioned with the application title. They show the whole message as
// plain text.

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
  void ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) override;

 private:
  QString title_;
  QPointer<QWidget> owner_;
};

}  // namespace qtui
