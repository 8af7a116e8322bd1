#pragma once
// An entry field backed by a QLineEdit. Typed characters (key presses and input-method commits)
// pass OnKeyPress one code unit at a time before the field applies them; pasted text (context
// menu, Shift+Insert, X11 middle-click) passes no filter.

#include <QObject>
#include <string>

#include "controls/Edit.h"

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace controls {
class EventBoundary;
}  // namespace controls

namespace qtui {

class QtEdit final : public QObject, public controls::Edit {
 public:
  QtEdit(QLineEdit& widget, controls::EventBoundary& boundary);

  const std::u16string& Text() const override;
  void SetText(std::u16string_view value) override;
  bool Enabled() const override;
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override;

  QLineEdit& Widget() const { return widget_; }

 protected:
  // Hands typed characters to OnKeyPress before the field applies them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterKeyPress(const QKeyEvent& event);
  bool FilterInputMethod(const QInputMethodEvent& event);
  // Runs OnKeyPress on one typed character (one code unit, or a surrogate pair unit by unit) and
  // returns what passed.
  std::u16string Filter(std::u16string_view character);
  // Applies typed characters that passed, the way the field applies a typed character.
  void ApplyTyped(const std::u16string& passed);
  void SendToField(QEvent& event);
  void UserChangedText();

  QLineEdit& widget_;
  controls::EventBoundary& boundary_;
  mutable std::u16string text_;  // what Text returned last
  bool programWrite_ = false;
  bool applying_ = false;  // our own edits, which the filter lets through
};

}  // namespace qtui
