#pragma once
// The user's number settings as Windows keeps them.

#include <string_view>

#include "core/FormatSettings.h"

namespace winsys {

// The user's decimal separator from the regional settings (Control Panel, or the registry's
// HKCU\Control Panel\International\sDecimal); the point when there is none or it is not one
// UTF-16 unit. The C++ library's user locale cannot stand in: std::locale("") throws here.
rtl::TFormatSettings UserFormatSettings();

// The rule above on a separator as Windows returns it (without its terminating NUL).
rtl::TFormatSettings FormatSettingsFor(std::u16string_view separator);

}  // namespace winsys
