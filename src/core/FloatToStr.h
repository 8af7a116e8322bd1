#pragma once
// Writing number text: the general format with 15 significant digits ("36", "0.333333333333333",
// "1E-5", "1.23456789012346E17").

#include <cstddef>
#include <string>
#include <string_view>

#include "core/FormatSettings.h"

namespace rtl {

// The text in a buffer of its own, for loops that must not allocate.
struct FloatText {
  char16_t data[32];
  std::size_t size = 0;
  std::u16string_view View() const { return {data, size}; }
};

FloatText FloatToText(double value, const TFormatSettings& settings = FormatSettings);

std::u16string FloatToStr(double value, const TFormatSettings& settings = FormatSettings);

}  // namespace rtl
