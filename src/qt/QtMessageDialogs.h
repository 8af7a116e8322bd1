#pragma once
// The application's message boxes as Qt message boxes, modal to the main window once it exists.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "form/MessageDialogs.h"

namespace qtui {

class QtMessageDialogs final : public form::MessageDialogs {
 public:
  void SetTitle(const QString& title) { title_ = title; }
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void ShowMessagePos(const std::u16string& message, int x, int y) override;
  void ShowError(const std::u16string& text) override;

 private:
  QString title_;
  QPointer<QWidget> owner_;
};

}  // namespace qtui
