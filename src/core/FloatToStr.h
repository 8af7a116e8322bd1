#pragma once
// Writing number text: the general format with 15 significant digits ("36", "0.333333333333333",
// "1E-5", "1.23456789012346E17").

#include <string>

#include "core/FormatSettings.h"

namespace rtl {

std::u16string FloatToStr(double value, const TFormatSettings& settings = FormatSettings);

}  // namespace rtl
