#pragma once
// Announcements through the page's polite live region, which screen readers speak after the
// focused field.

#include <string>

#include "form/Announcer.h"

namespace web {

class WebAnnouncer final : public form::Announcer {
 public:
  void Announce(const std::u16string& text) override;
};

}  // namespace web
