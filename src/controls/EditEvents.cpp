#include "controls/EditEvents.h"

#include "controls/PastedText.h"

namespace controls {

void EditEvents::ProgramWrite(std::u16string_view value, const std::function<void()>& write) {
  if (edit_.Text() == value) {
    return;
  }
  programWrite_ = true;
  try {
    write();
  } catch (...) {
    programWrite_ = false;
    throw;
  }
  programWrite_ = false;
  // Called here rather than from the toolkit's notification so that an exception reaches the
  // writer, whose own handler is still running, instead of unwinding through the toolkit.
  if (edit_.OnChange) {
    edit_.OnChange();
  }
}

void EditEvents::TextChanged() const {
  if (!programWrite_ && edit_.OnChange) {
    boundary_.Dispatch(edit_.OnChange);
  }
}

std::u16string EditEvents::Typed(std::u16string_view units) const {
  if (!edit_.OnKeyPress) {
    return std::u16string(units);
  }
  std::u16string passed;
  for (const char16_t unit : units) {
    char16_t key = unit;
    bool handled = false;
    boundary_.Dispatch([this, &key, &handled] {
      edit_.OnKeyPress(key);
      handled = true;
    });
    // A handler that failed did not get to pass the character on.
    if (handled && key != u'\0') {
      passed.push_back(key);
    }
  }
  return passed;
}

std::optional<std::u16string_view> PasteReplacement(std::u16string_view text, bool hasSelection) {
  const std::u16string_view kept = PastedText(text);
  if (kept.empty() && !hasSelection) {
    return std::nullopt;
  }
  return kept;
}

}  // namespace controls
