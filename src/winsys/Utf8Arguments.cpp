#include "winsys/Utf8Arguments.h"

#include <string_view>

#include "core/Utf.h"

namespace winsys {

Utf8Arguments::Utf8Arguments(int argc, const wchar_t* const* argv) {
  texts_.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    const std::wstring_view wide(argv[i]);
    // wchar_t holds UTF-16 on Windows.
    const std::u16string text(wide.begin(), wide.end());
    // A file name may hold a lone surrogate: kept (WTF-8), so that the very file opens, and
    // refused wherever an argument must be text.
    texts_.push_back(rtl::ToWtf8(text));
  }
  pointers_.reserve(texts_.size() + 1);
  for (std::string& text : texts_) {
    pointers_.push_back(text.data());
  }
  pointers_.push_back(nullptr);
}

}  // namespace winsys
