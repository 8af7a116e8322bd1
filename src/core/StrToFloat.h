#pragma once
// Reading number text: blanks, optional sign, digits with at most one decimal separator, optional
// exponent, blanks. Invalid text raises EConvertError "'<text>' is not a valid floating point
// value".

#include <string>
#include <string_view>

#include "core/Extended.h"
#include "core/FormatSettings.h"

namespace rtl {

// The value of the text in extended range. For a value within the double range the result is
// exactly the nearest double (ties to even); beyond it the result lies beyond the double range so
// that RoundToDouble raises EOverflow.
Extended StrToFloat(std::u16string_view text, const TFormatSettings& settings = FormatSettings);

// StrToFloat followed by RoundToDouble.
double StrToDouble(std::u16string_view text, const TFormatSettings& settings = FormatSettings);

}  // namespace rtl
