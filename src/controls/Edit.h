#pragma once
// An entry field: a text, an enabled flag, a change event and a typed-character event.

#include <functional>
#include <string>
#include <string_view>

#include "controls/Control.h"

namespace controls {

class Edit : public Control {
 public:
  // Valid until the text changes or Text is asked again: the logic reads the texts many times per
  // calculation, so they are not copied.
  virtual const std::u16string& Text() const = 0;
  // A write equal to the current text does nothing. Otherwise the text is replaced and OnChange
  // runs once, synchronously, before the write returns; also on a disabled field.
  virtual void SetText(std::u16string_view value) = 0;

  // Runs after every change of the text, by the user or by the program.
  std::function<void()> OnChange;
  // Runs for every character typed into the field, before the field applies it; setting the
  // character to U+0000 drops it.
  std::function<void(char16_t& key)> OnKeyPress;
};

}  // namespace controls
