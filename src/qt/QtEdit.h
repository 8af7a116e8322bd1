#pragma once
// An entry field backed by a QLineEdit.

#include <QObject>

#include "controls/Edit.h"

class QLineEdit;

namespace controls {
class EventBoundary;
}  // namespace controls

namespace qtui {

class QtEdit final : public QObject, public controls::Edit {
 public:
  QtEdit(QLineEdit& widget, controls::EventBoundary& boundary);

  std::u16string Text() const override;
  void SetText(const std::u16string& value) override;
  bool Enabled() const override;
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override;

  QLineEdit& Widget() const { return widget_; }

 protected:
  // Hands typed characters to OnKeyPress before the field applies them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UserChangedText();

  QLineEdit& widget_;
  controls::EventBoundary& boundary_;
  bool programWrite_ = false;
};

}  // namespace qtui
