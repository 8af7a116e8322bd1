#pragma once
// The decimal separator that the C library (glibc) would take from the environment, for a
// program that has no C library of its own to ask (the batch under node): the locale that
// LC_ALL, LC_NUMERIC or LANG names, as glibc's setlocale(LC_ALL, "") finds it on this machine (in
// the locale archive or a locale folder, or in LOCPATH's folders instead of the archive), and its
// LC_NUMERIC decimal point from a table of the locales' definitions. A locale that the machine
// lacks leaves the C locale's point, as setlocale's failure does.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace batch {

struct LocaleSeparator {
  // "de_DE", "sr_RS@latin": the definition's name, without a codeset.
  std::string_view locale;
  std::u16string_view decimalPoint;
};

struct CLibraryPlaces {
  std::string archive = "/usr/lib/locale/locale-archive";
  std::string folder = "/usr/lib/locale";
};

// getenv gives a variable's value, or nullptr when it is unset. The table is sorted by locale.
std::u16string CLibraryDecimalSeparator(const std::function<const char*(const char*)>& getenv,
                                        std::span<const LocaleSeparator> table,
                                        const CLibraryPlaces& places = {});

}  // namespace batch
