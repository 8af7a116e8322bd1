#pragma once
// Messages for a screen reader: spoken where the keyboard focus rests, never shown.

#include <string>

namespace form {

class Announcer {
 public:
  virtual ~Announcer() = default;
  // Has the text spoken after what the focus itself is announced with. Returns at once.
  virtual void Announce(const std::u16string& text) = 0;
};

}  // namespace form
