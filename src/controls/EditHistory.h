#pragma once
// A one-line field's undo history, kept by the program rather than by the toolkit's field.
//
// A field that holds a very long text cannot leave undo to its toolkit (Qt's line edit refuses
// to redo, and undoes by clearing, once its text is kept out of its layout), so the field's
// changes are recorded here and undone and redone through the field's ordinary editing. The
// steps are the ones a line edit makes: a run of typed characters, of Backspaces or of Deletes
// is one step, as long as the caret does not move in between; a change of the selection's text
// starts a step of its own, which the characters typed right after it join. Undo restores the
// text, caret and selection from before the step; Redo puts the text back with the caret after
// it.
//
// A native one-line field has one level instead, which toggles: Toggle undoes the last step, or
// redoes the step the toggle before it undid, and selects the text the step put back; the next
// change is a step of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// Caret and selection; the selection is [start, end), none when they are equal.
struct EditSelection {
  std::size_t cursor = 0;
  std::size_t start = 0;
  std::size_t end = 0;

  friend bool operator==(const EditSelection&, const EditSelection&) = default;
};

// One change of a field's text: `removed` at `position` replaced by `inserted`.
struct TextEdit {
  enum class Kind {
    Insert,     // typed at the caret
    Backspace,  // removed before the caret
    Delete,     // removed after the caret
    Selection,  // the selection (or any other stretch) removed, and perhaps text put in its place
  };
  Kind kind = Kind::Insert;
  std::size_t position = 0;
  std::u16string removed;
  std::u16string inserted;
  EditSelection before;  // caret and selection before the change
  std::size_t cursorAfter = 0;

  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// The change that turned `before` into `after`, found by comparing them, placed and classified
// with the caret and selection before the change and the caret after it (a character typed into
// a run of the same character could have gone anywhere in the run).
TextEdit FindEdit(std::u16string_view before, std::u16string_view after,
                  const EditSelection& selection, std::size_t cursorAfter);

class EditHistory {
 public:
  // A change to the text by the user: joins the current step or starts the next one; anything
  // that was undone can no longer be redone.
  void Record(TextEdit edit);
  // The caret moved without a change: the next change starts a step of its own.
  void Separate() { separate_ = true; }
  // Forgets every step (the program wrote the text).
  void Clear();

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  bool CanToggle() const { return (toggled_ && CanRedo()) || CanUndo(); }

  // A replacement of `length` units at `position` by `text`.
  struct Replacement {
    std::size_t position = 0;
    std::size_t length = 0;
    std::u16string_view text;
  };
  // What the field does to undo or redo a step: these replacements in order, then the caret and
  // selection. Valid until the next call that changes the history.
  struct Change {
    std::vector<Replacement> replacements;
    EditSelection selection;
  };
  // The step undone (or redone), or nothing when there is none.
  std::optional<Change> Undo();
  std::optional<Change> Redo();
  // The last step undone, or redone when the last call that changed the history was a Toggle
  // that undid it; nothing when there is none.
  std::optional<Change> Toggle();

 private:
  struct Step {
    std::vector<TextEdit> edits;
    // Whether the step began after a separation (a caret move, a changed selection).
    bool separated = false;
  };
  bool Joins(const TextEdit& edit) const;

  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in the text
  bool separate_ = false;
  // A separation left at the end of the done steps by an undo or a redo (the one that began the
  // step after them): the next change starts a step of its own.
  bool carried_ = false;
  bool toggled_ = false;  // the last call that changed the history was a Toggle that undid
};

}  // namespace controls
