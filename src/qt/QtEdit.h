#pragma once
// An entry field backed by a QLineEdit. Typed characters (key presses and input-method commits)
// pass OnKeyPress one code unit at a time before the field applies them; pasted text (context
// menu, Shift+Insert, X11 middle-click, a drop) passes no filter, but only its first line is
// kept, as in a one-line field.

#include <QClipboard>
#include <QObject>
#include <string>

#include "controls/Edit.h"
#include "controls/EditEvents.h"
#include "qt/FieldUndo.h"
#include "qt/LongTextView.h"

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMouseEvent;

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
  bool ShowContextMenu(const QContextMenuEvent& event);
  bool PasteSelection(const QMouseEvent& event);
  bool Drop(QDropEvent& event);
  // Pastes the first line of the clipboard's text over the selection.
  void Paste(QClipboard::Mode mode);
  // Runs OnKeyPress on one typed character (one code unit, or a surrogate pair unit by unit) and
  // returns what passed.
  std::u16string Filter(std::u16string_view character) { return events_.Typed(character); }
  // Applies typed characters that passed, the way the field applies a typed character.
  void ApplyTyped(const std::u16string& passed);
  void SendToField(QEvent& event);

  QLineEdit& widget_;
  controls::EditEvents events_;
  LongTextView view_;            // draws and lays out the field while its text is very long
  FieldUndo undo_;               // the field's undo and redo, whatever the text's length
  mutable std::u16string text_;  // what Text returned last
  bool applying_ = false;        // our own edits, which the filter lets through
};

}  // namespace qtui
