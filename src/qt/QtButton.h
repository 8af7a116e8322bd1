#pragma once
// A push button backed by a QPushButton.

#include <QObject>

#include "controls/Button.h"

class QPushButton;

namespace controls {
class EventBoundary;
}  // namespace controls

namespace qtui {

class QtButton final : public QObject, public controls::Button {
 public:
  QtButton(QPushButton& widget, controls::EventBoundary& boundary);

  bool Enabled() const override;
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override;

  QPushButton& Widget() const { return widget_; }

 private:
  QPushButton& widget_;
};

}  // namespace qtui
