#pragma once
// The user's number settings as Windows keeps them.

#include <string>

namespace winsys {

// The user's decimal separator from the regional settings (Control Panel, or the registry's
// HKCU\Control Panel\International\sDecimal) as it is: up to three UTF-16 units, or none. The
// programs hold it to their separator rule (core/SeparatorRule.h). The C++ library's user locale
// cannot stand in: std::locale("") throws here.
std::u16string UserDecimalSeparator();

}  // namespace winsys
