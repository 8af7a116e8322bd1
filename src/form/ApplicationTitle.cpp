#include "form/ApplicationTitle.h"

#include "core/ShownText.h"
#include "core/UnicodeCase.h"
#include "core/Utf.h"

namespace form {

std::u16string ApplicationTitleFromPath(std::u16string_view path) {
  const auto slash = path.find_last_of(u"/\\");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find(u'.'));
  // The first character keeps its case, whole even where it takes two UTF-16 units.
  const bool pair = rtl::IsSurrogatePairAt(name, 0);
  // The file name is anyone's choice: a line break or a terminal's escape in it must not reach a
  // caption as it is.
  return rtl::VisibleControls(rtl::LowerCase(name, pair ? 2 : 1));
}

}  // namespace form
