// kestrin-batch for node: the calculator's logic without a window, compiled to WebAssembly.
// Start-up only: the user's decimal separator comes from the locale that the environment names,
// as glibc would take it (batch/CLibraryLocale.h), so that the node batch reads the numbers the
// Linux build reads.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "LocaleSeparators.h"
#include "batch/CLibraryLocale.h"
#include "batch/Main.h"

namespace {

// clang-format off
// NOLINTBEGIN: the body is JavaScript.
// The value of node's environment variable, copied into the module's memory (freed by the
// caller), or null when it is unset. The module's own getenv sees only emscripten's defaults.
EM_JS(char*, node_environment, (const char* name), {
  const value = process.env[UTF8ToString(name)];
  if (value === undefined) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});
// A standard stream that was closed when the program started is closed again, so that reading or
// writing it fails as it does on Linux. Node never leaves 0, 1 or 2 closed: it opens /dev/null in
// their place, read-write, which no shell redirection to /dev/null does (< opens it read-only,
// > write-only); /proc tells how a descriptor was opened.
EM_JS(void, close_streams_closed_at_start, (), {
  const fs = require("fs");
  let nullDevice = null;
  try {
    nullDevice = fs.statSync("/dev/null").rdev;
  } catch (error) {
    return;
  }
  for (const fd of [0, 1, 2]) {
    try {
      const stat = fs.fstatSync(fd);
      if (!stat.isCharacterDevice() || stat.rdev !== nullDevice) continue;
      const flags = /flags:[^0-7]*([0-7]+)/.exec(fs.readFileSync("/proc/self/fdinfo/" + fd, "utf8"));
      if (flags && (parseInt(flags[1], 8) & 3) === 2) FS.close(FS.getStream(fd));
    } catch (error) {
      // Not Linux, or no /proc: the stream stays as node left it.
    }
  }
});
// NOLINTEND
// clang-format on

// The decimal separator glibc would take from node's environment.
std::u16string EnvironmentSeparator() {
  std::map<std::string, std::string, std::less<>> values;
  const auto getenv = [&values](const char* name) -> const char* {
    const std::unique_ptr<char, decltype(&std::free)> value(node_environment(name), &std::free);
    if (!value) {
      return nullptr;
    }
    return (values[name] = value.get()).c_str();
  };
  return batch::CLibraryDecimalSeparator(getenv, batch::kLocaleSeparators);
}

}  // namespace

int main(int argc, char** argv) {
  close_streams_closed_at_start();
  try {
    batch::SystemSettings system;
    system.decimalSeparator = EnvironmentSeparator();
    return batch::Main(argc, argv, system);
  } catch (...) {
    return batch::kExitLineFailed;  // out of memory before the run could report it
  }
}
