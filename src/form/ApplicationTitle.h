#pragma once
// The application's title, derived from the executable's path: "/usr/bin/Kestrin" -> "Kestrin".

#include <string>
#include <string_view>

namespace form {

// The last path component ('/' and '\\' both separate), cut at its first full stop, every
// letter after the first in lower case (Unicode's simple mappings, for every script), its
// controls made visible (rtl::VisibleControls).
std::u16string ApplicationTitleFromPath(std::u16string_view path);

}  // namespace form
