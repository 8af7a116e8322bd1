#include "core/FloatToStr.h"

namespace rtl {

std::u16string FloatToStr(double, const TFormatSettings&) { return u"0"; }

}  // namespace rtl
