#pragma once
// The whole of kestrin-batch behind its main function.

namespace batch {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitLineFailed = 1;
inline constexpr int kExitUsage = 2;

int Main(int argc, char** argv);

}  // namespace batch
