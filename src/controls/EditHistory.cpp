#include "controls/EditHistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace controls {

namespace {

// Compared in blocks first: a field may hold a million units and is compared on every change.
constexpr std::size_t kBlock = 256;

bool SameUnits(const char16_t* a, const char16_t* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(char16_t)) == 0;
}

std::size_t CommonPrefix(std::u16string_view a, std::u16string_view b) {
  const std::size_t limit = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i + kBlock <= limit && SameUnits(a.data() + i, b.data() + i, kBlock)) {
    i += kBlock;
  }
  while (i < limit && a[i] == b[i]) {
    ++i;
  }
  return i;
}

std::size_t CommonSuffix(std::u16string_view a, std::u16string_view b) {
  const std::size_t limit = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i + kBlock <= limit &&
         SameUnits(a.data() + a.size() - i - kBlock, b.data() + b.size() - i - kBlock, kBlock)) {
    i += kBlock;
  }
  while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i]) {
    ++i;
  }
  return i;
}

TextEdit Make(TextEdit::Kind kind, std::u16string_view before, std::u16string_view after,
              std::size_t position, std::size_t removed, std::size_t inserted) {
  TextEdit edit;
  edit.kind = kind;
  edit.position = position;
  edit.removed = before.substr(position, removed);
  edit.inserted = after.substr(position, inserted);
  return edit;
}

// The command the step ends with, in the terms of the line edit's own history: text put in
// place of a selection ends as typed text.
TextEdit::Kind LastCommand(const TextEdit& edit) {
  if (edit.kind == TextEdit::Kind::Selection && !edit.inserted.empty()) {
    return TextEdit::Kind::Insert;
  }
  return edit.kind;
}

}  // namespace

TextEdit FindEdit(std::u16string_view before, std::u16string_view after,
                  const EditSelection& selection, std::size_t cursorAfter) {
  using Kind = TextEdit::Kind;
  const std::size_t n = before.size();
  const std::size_t m = after.size();
  // First the change the caret and selection announce, as a field makes it: only the text from
  // its end on is compared, since a field changes nothing before its caret or selection, and that
  // part is nearly all of a long text that is typed at its end.
  const auto rest = [&](std::size_t from, std::size_t to) {
    return n - from == m - to && SameUnits(before.data() + from, after.data() + to, n - from);
  };
  const std::size_t caret = selection.cursor;
  if (selection.start < selection.end) {
    if (selection.end <= n && cursorAfter >= selection.start && cursorAfter <= m &&
        rest(selection.end, cursorAfter)) {
      TextEdit edit = Make(Kind::Selection, before, after, selection.start,
                           selection.end - selection.start, cursorAfter - selection.start);
      edit.before = selection;
      edit.cursorAfter = cursorAfter;
      return edit;
    }
  } else if (caret <= n && cursorAfter <= m) {
    std::optional<TextEdit> edit;
    if (m > n && cursorAfter == caret + (m - n) && rest(caret, cursorAfter)) {
      edit = Make(Kind::Insert, before, after, caret, 0, m - n);
    } else if (m < n && cursorAfter == caret && rest(caret + (n - m), caret)) {
      edit = Make(Kind::Delete, before, after, caret, n - m, 0);
    } else if (m < n && caret >= n - m && cursorAfter == caret - (n - m) &&
               rest(caret, cursorAfter)) {
      edit = Make(Kind::Backspace, before, after, cursorAfter, n - m, 0);
    }
    if (edit) {
      edit->before = selection;
      edit->cursorAfter = cursorAfter;
      return *edit;
    }
  }
  // Any other change: found by comparing the whole texts.
  const std::size_t prefix = CommonPrefix(before, after);
  const std::size_t suffix = CommonSuffix(before, after);
  const auto finish = [&](TextEdit edit) {
    edit.before = selection;
    edit.cursorAfter = cursorAfter;
    return edit;
  };
  // The selection replaced by what was typed or pasted.
  if (selection.start < selection.end && selection.end <= n) {
    const std::size_t selected = selection.end - selection.start;
    if (m + selected >= n && prefix >= selection.start && suffix >= n - selection.end) {
      return finish(
          Make(Kind::Selection, before, after, selection.start, selected, m + selected - n));
    }
  }
  // A pure insertion or removal could lie anywhere in a run of equal units: [low, high] are its
  // possible places; the caret says which one it was.
  if (m > n) {
    const std::size_t count = m - n;
    const std::size_t low = n > suffix ? n - suffix : 0;
    const std::size_t high = std::min(prefix, n);
    if (low <= high) {
      const std::size_t at = std::clamp(cursorAfter >= count ? cursorAfter - count : 0, low, high);
      return finish(Make(Kind::Insert, before, after, at, 0, count));
    }
  } else if (m < n) {
    const std::size_t count = n - m;
    const std::size_t low = m > suffix ? m - suffix : 0;
    const std::size_t high = std::min(prefix, m);
    if (low <= high) {
      // Delete leaves the caret where it was, Backspace moves it back over what it removed.
      if (cursorAfter == caret && caret >= low && caret <= high) {
        return finish(Make(Kind::Delete, before, after, caret, count, 0));
      }
      if (caret >= count && caret - count >= low && caret - count <= high) {
        return finish(Make(Kind::Backspace, before, after, caret - count, count, 0));
      }
      return finish(
          Make(Kind::Selection, before, after, std::clamp(cursorAfter, low, high), count, 0));
    }
  }
  const std::size_t tail = std::min(suffix, std::min(n, m) - prefix);
  return finish(Make(Kind::Selection, before, after, prefix, n - prefix - tail, m - prefix - tail));
}

bool EditHistory::Joins(const TextEdit& edit) const {
  if (edit.kind == TextEdit::Kind::Selection) {
    return false;
  }
  const TextEdit::Kind last = LastCommand(steps_[done_ - 1].edits.back());
  return last == edit.kind || last == TextEdit::Kind::Selection;
}

void EditHistory::Record(TextEdit edit) {
  if (edit.removed.empty() && edit.inserted.empty()) {
    return;
  }
  steps_.resize(done_);
  toggled_ = false;
  const bool first = done_ == 0;
  const bool separated = std::exchange(carried_, false) ||
                         (!first && (separate_ || edit.kind == TextEdit::Kind::Selection));
  separate_ = false;
  if (first || separated || !Joins(edit)) {
    steps_.push_back({{std::move(edit)}, separated});
    ++done_;
    return;
  }
  // Joined: a run typed, or removed by Backspace or Delete, stays one edit.
  TextEdit& last = steps_.back().edits.back();
  if (edit.kind == TextEdit::Kind::Insert && LastCommand(last) == TextEdit::Kind::Insert &&
      edit.position == last.position + last.inserted.size()) {
    last.inserted += edit.inserted;
  } else if (edit.kind == TextEdit::Kind::Backspace && last.kind == TextEdit::Kind::Backspace &&
             edit.position + edit.removed.size() == last.position) {
    last.removed.insert(0, edit.removed);
    last.position = edit.position;
  } else if (edit.kind == TextEdit::Kind::Delete && last.kind == TextEdit::Kind::Delete &&
             edit.position == last.position) {
    last.removed += edit.removed;
  } else {
    steps_.back().edits.push_back(std::move(edit));
    return;
  }
  last.cursorAfter = edit.cursorAfter;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  separate_ = false;
  carried_ = false;
  toggled_ = false;
}

std::optional<EditHistory::Change> EditHistory::Undo() {
  if (!CanUndo()) {
    return std::nullopt;
  }
  toggled_ = false;
  const Step& step = steps_[--done_];
  Change change;
  for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
    change.replacements.push_back({edit->position, edit->inserted.size(), edit->removed});
  }
  change.selection = step.edits.front().before;
  carried_ = step.separated;
  return change;
}

std::optional<EditHistory::Change> EditHistory::Redo() {
  if (!CanRedo()) {
    return std::nullopt;
  }
  toggled_ = false;
  const Step& step = steps_[done_++];
  Change change;
  for (const TextEdit& edit : step.edits) {
    change.replacements.push_back({edit.position, edit.removed.size(), edit.inserted});
  }
  // The caret after the last change.
  const TextEdit& last = step.edits.back();
  change.selection = {last.position + last.inserted.size(), 0, 0};
  // A separation that began the next step stays in place: a change now starts a step of its own.
  carried_ = done_ < steps_.size() && steps_[done_].separated;
  return change;
}

std::optional<EditHistory::Change> EditHistory::Toggle() {
  const bool redo = toggled_ && CanRedo();
  std::optional<Change> change = redo ? Redo() : Undo();
  if (!change) {
    return change;
  }
  toggled_ = !redo;
  separate_ = true;  // what is typed next is not part of the step toggled
  // The text put back, as one span: a step's edits follow each other in the text.
  std::size_t start = change->replacements.front().position;
  std::size_t end = start;
  for (const Replacement& replacement : change->replacements) {
    start = std::min(start, replacement.position);
    end = std::max(end, replacement.position + replacement.text.size());
  }
  change->selection = {end, start, end};
  return change;
}

}  // namespace controls
