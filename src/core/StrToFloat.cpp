#include "core/StrToFloat.h"

#include "core/Exceptions.h"

namespace rtl {

Extended StrToFloat(std::u16string_view text, const TFormatSettings&) {
  throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid floating point value");
}

double StrToDouble(std::u16string_view text, const TFormatSettings& settings) {
  return RoundToDouble(StrToFloat(text, settings));
}

}  // namespace rtl
