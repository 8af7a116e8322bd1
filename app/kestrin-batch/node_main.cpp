// kestrin-batch for node: the calculator's logic without a window, compiled to WebAssembly.
// Start-up only: the user's decimal separator comes from the locale that the environment names,
// as the Linux build's C library takes it from there.

#include <emscripten/emscripten.h>

#include <string>

#include "batch/Main.h"

namespace {

// clang-format off
// NOLINTBEGIN: the body is JavaScript.
// LC_ALL, LC_NUMERIC or LANG, whichever is set first, as node's Intl knows it ("de_DE.UTF-8" is
// "de-DE"); the C and POSIX locales, an unset or unknown one: 0, the point stays.
EM_JS(int, environment_decimal_separator, (), {
  const env = process.env;
  const name = env.LC_ALL || env.LC_NUMERIC || env.LANG || "";
  const language = name.split(/[.@]/)[0].replace(/_/g, "-");
  if (language === "" || language === "C" || language === "POSIX") return 0;
  try {
    if (Intl.NumberFormat.supportedLocalesOf([language]).length === 0) return 0;
    const decimal = new Intl.NumberFormat(language).formatToParts(1.5)
                        .find((part) => part.type === "decimal");
    return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 0;
  } catch (error) {
    return 0;
  }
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

}  // namespace

int main(int argc, char** argv) {
  close_streams_closed_at_start();
  batch::SystemSettings system;
  if (const int separator = environment_decimal_separator(); separator != 0) {
    system.decimalSeparator = std::u16string(1, static_cast<char16_t>(separator));
  }
  return batch::Main(argc, argv, system);
}
