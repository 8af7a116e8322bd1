#pragma once
// The whole of kestrin-batch behind its main function.

#include "core/FormatSettings.h"

namespace batch {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitLineFailed = 1;
inline constexpr int kExitUsage = 2;

// argv in UTF-8. userSettings are the number settings of the user's locale, which each platform
// reads its own way; --decimal-separator overrides them.
int Main(int argc, char** argv, const rtl::TFormatSettings& userSettings);

}  // namespace batch
