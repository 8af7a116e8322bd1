#pragma once
// Undo and Redo of an entry field, the same on a short text and on a very long one.
//
// QLineEdit can neither redo nor undo (it clears the field instead) while LongTextView keeps a
// long text out of its layout, so the field's own history is not used: every change the field
// reports is compared with the text before it and recorded in a controls::EditHistory, and its
// steps are undone and redone through the field's ordinary editing, which keeps a long text out
// of the layout as any other change does. A write by the program forgets the history, as the
// field's own would.

#include <QObject>
#include <functional>
#include <string>

#include "controls/EditHistory.h"

class QLineEdit;

namespace qtui {

class FieldUndo final : public QObject {
 public:
  // Follows the widget's changes from now on; the widget must outlive this object.
  explicit FieldUndo(QLineEdit& widget);

  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();
  // Forgets the history: the program wrote the text (even the same text).
  void Forget();
  // Runs `deletion`, which removes characters after the caret by selecting and deleting them,
  // and records it as the Delete key, not as a deleted selection.
  void AsDelete(const std::function<void()>& deletion);

 private:
  void Changed();
  void CursorMoved(int position);
  void SelectionChanged();
  void Apply(const controls::EditHistory::Change& change);
  // Takes the field's caret and selection as the state before the next change.
  void Follow();

  QLineEdit& widget_;
  controls::EditHistory history_;
  // The text before the next change: a copy of our own, kept up to date change by change, since
  // sharing the field's string would make the field copy it whole on its next change.
  std::u16string text_;
  controls::EditSelection state_;
  bool replaying_ = false;  // our own changes, which are not recorded
  bool deleting_ = false;   // inside AsDelete
};

}  // namespace qtui
