#pragma once
// The command line as UTF-8, whatever the ANSI code page.

#include <string>
#include <vector>

namespace winsys {

// The arguments a wmain receives, converted to UTF-8, with an argv-style array over them for the
// platform-neutral front ends. A lone surrogate, which Windows allows in names, is kept in UTF-8's
// pattern (rtl::ToWtf8): a file name then opens the file of exactly that wide name
// (rtl::FromWtf8), while every UTF-8 reader refuses it as text.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, const wchar_t* const* argv);

  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int Count() const { return static_cast<int>(texts_.size()); }
  // argv[Count()] is a null pointer, as in main.
  char** Values() { return pointers_.data(); }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace winsys
