/*
 * Keeps an undo history for a line edit by watching its signals. Changed compares the field's text
 * with the copy in text_, records the difference and calls Follow, which stores the caret and
 * selection for the next comparison. Undo and Redo replay recorded changes through Apply, with
 * replaying_ set so that the signals this causes are not recorded again.
 */
#include "qt/FieldUndo.h"

#include <QLineEdit>
#include <utility>

#include "qt/LongTextView.h"
#include "qt/QtString.h"

namespace qtui {

FieldUndo::FieldUndo(QLineEdit& widget) : widget_(widget), text_(ToU16(widget.text())) {
  Follow();
  QObject::connect(&widget_, &QLineEdit::textChanged, this, [this] { Changed(); });
  QObject::connect(&widget_, &QLineEdit::cursorPositionChanged, this,
                   [this](int /*old*/, int now) { CursorMoved(now); });
  QObject::connect(&widget_, &QLineEdit::selectionChanged, this, [this] { SelectionChanged(); });
}

bool FieldUndo::CanUndo() const {
  return !widget_.isReadOnly() && history_.CanUndo();
}

bool FieldUndo::CanRedo() const {
  return !widget_.isReadOnly() && history_.CanRedo();
}

void FieldUndo::Undo() {
  if (CanUndo()) {
    // The history's result is dereferenced, so the CanUndo test has to come first.
    Apply(*history_.Undo());
  }
}

void FieldUndo::Redo() {
  if (CanRedo()) {
    Apply(*history_.Redo());
  }
}

void FieldUndo::Forget() {
  history_.Clear();
  // Read afresh because QLineEdit sends no textChanged when the same text is set, so Changed may
  // not have run.
  text_ = ToU16(widget_.text());
  Follow();
}

void FieldUndo::AsDelete(const std::function<void()>& deletion) {
  // Keeps the selection made by `deletion` out of state_, so Changed still compares against the
  // bare caret from before.
  deleting_ = true;
  deletion();
  deleting_ = false;
  Follow();
}

void FieldUndo::Changed() {
  if (replaying_) {
    return;
  }
  // setText leaves the field unmodified; every edit, the history's own included, modifies it.
  if (!widget_.isModified()) {
    Forget();
    return;
  }
  controls::TextEdit edit = controls::FindEdit(text_, ToU16View(widget_.text()), state_,
                                               static_cast<std::size_t>(widget_.cursorPosition()));
  // An edit at 2 that removes nothing and inserts "3" turns "12" into "123". This must precede
  // Record, which is given the edit by move.
  text_.replace(edit.position, edit.removed.size(), edit.inserted);
  history_.Record(std::move(edit));
  Follow();
}

void FieldUndo::CursorMoved(int position) {
  if (replaying_ || deleting_) {
    return;
  }
  // A change reports its caret after its text, which Changed has taken already.
  if (static_cast<std::size_t>(position) != state_.cursor) {
    history_.Separate();
    state_.cursor = static_cast<std::size_t>(position);
  }
}

void FieldUndo::SelectionChanged() {
  if (!replaying_ && !deleting_) {
    Follow();
  }
}

void FieldUndo::Follow() {
  const int start = widget_.selectionStart();
  state_.cursor = static_cast<std::size_t>(widget_.cursorPosition());
  // selectionStart is -1 without a selection; start and end then both become 0, and Apply reads
  // equal ends as no selection.
  state_.start = start < 0 ? 0 : static_cast<std::size_t>(start);
  state_.end = start < 0 ? 0 : static_cast<std::size_t>(widget_.selectionEnd());
}

void FieldUndo::Apply(const controls::EditHistory::Change& change) {
  replaying_ = true;
  for (const controls::EditHistory::Replacement& replacement : change.replacements) {
    const auto position = static_cast<int>(replacement.position);
    const auto length = static_cast<int>(replacement.length);
    // Given the length the text is about to have, before the edit: 10 characters with 3 replaced
    // by 5 make 12.
    LongTextView::Prepare(
        widget_, widget_.text().size() - length + static_cast<qsizetype>(replacement.text.size()));
    // insert replaces whatever is selected, so a pure insertion must drop the selection first, and
    // an empty text inserted over a selection deletes it.
    if (length > 0) {
      widget_.setSelection(position, length);
    } else {
      widget_.deselect();
      widget_.setCursorPosition(position);
    }
    if (length > 0 || !replacement.text.empty()) {
      widget_.insert(ToQString(replacement.text));
    }
  }
  const controls::EditSelection& selection = change.selection;
  const auto start = static_cast<int>(selection.start);
  const auto end = static_cast<int>(selection.end);
  if (start < end) {
    // The caret stays at the end of the selection it was at.
    if (selection.cursor == selection.start) {
      // A negative length puts the caret at the front: for 2 to 5 with the caret at 2,
      // setSelection(5, -3).
      widget_.setSelection(end, start - end);
    } else {
      widget_.setSelection(start, end - start);
    }
  } else {
    widget_.deselect();
    widget_.setCursorPosition(static_cast<int>(selection.cursor));
  }
  replaying_ = false;
  // Changed skipped the replayed edits, so the copy is taken anew.
  text_ = ToU16(widget_.text());
  Follow();
}

}  // namespace qtui
