#include "form/ApplicationTitle.h"

namespace form {
namespace {

// Lower case for the scripts a file name is likely to use: Latin, Greek and Cyrillic capitals
// that have a single lower-case partner at a fixed distance.
char16_t ToLower(char16_t c) {
  if (c >= u'A' && c <= u'Z')
    return static_cast<char16_t>(c + 0x20);
  if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
      (c >= 0x0410 && c <= 0x042F)) {
    return static_cast<char16_t>(c + 0x20);
  }
  if (c >= 0x0400 && c <= 0x040F)
    return static_cast<char16_t>(c + 0x50);
  return c;
}

}  // namespace

std::u16string ApplicationTitleFromPath(std::u16string_view path) {
  const auto slash = path.find_last_of(u"/\\");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find(u'.'));
  std::u16string title(name);
  for (std::size_t i = 1; i < title.size(); ++i)
    title[i] = ToLower(title[i]);
  return title;
}

}  // namespace form
