#pragma once
// The whole of kestrin-batch behind its main function.

#include <string>

namespace batch {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitLineFailed = 1;
inline constexpr int kExitUsage = 2;

// What each platform reads its own way.
struct SystemSettings {
  // The user's decimal separator as the system gives it (the locale's, the regional settings'),
  // held to the separator rule; --decimal-separator overrides it.
  std::u16string decimalSeparator = u".";
  // Windows words in the help and the messages: the regional settings instead of LC_NUMERIC,
  // cmd examples.
  bool windows = false;
};

// argv in UTF-8.
int Main(int argc, char** argv, const SystemSettings& system);

}  // namespace batch
