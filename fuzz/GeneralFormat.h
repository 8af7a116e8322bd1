#pragma once
// Number text as the calculator writes it, worked out a second way for the fuzz targets and the
// number text's unit tests to check the core's own against: from the C library's rounding, not
// the core's.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// The general format with 15 significant digits, from 18 digits rounded by printf; x is set to
// the decimal exponent of the first digit plus one (the value is 0.d1d2... * 10^x).
inline std::u16string GeneralFormat(double value, char16_t separator, int& x) {
  if (value == 0) {
    return u"0";
  }
  if (std::isnan(value)) {
    return u"NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? u"-INF" : u"INF";
  }
  char exact[40];
  std::snprintf(exact, sizeof exact, "%.17e", std::fabs(value));  // "d.ddddddddddddddddde+xx"
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 17);
  x = std::atoi(exact + 20) + 1;
  digits.resize(15 + 1);
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int k = 14;
    while (k >= 0 && digits[k] == '9') {
      digits[k--] = '0';
    }
    if (k >= 0) {
      ++digits[k];
    } else {
      digits = "1";
      ++x;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }

  std::u16string out;
  if (value < 0) {
    out += u'-';
  }
  const auto count = static_cast<int>(digits.size());
  if (x > 15 || x < -3) {
    out += static_cast<char16_t>(digits[0]);
    if (count > 1) {
      out += separator;
      for (int k = 1; k < count; ++k) {
        out += static_cast<char16_t>(digits[k]);
      }
    }
    out += u'E';
    const std::string e = std::to_string(x - 1);
    out.append(e.begin(), e.end());
  } else if (x >= 1) {
    for (int k = 0; k < x; ++k) {
      out += k < count ? static_cast<char16_t>(digits[k]) : u'0';
    }
    if (count > x) {
      out += separator;
      for (int k = x; k < count; ++k) {
        out += static_cast<char16_t>(digits[k]);
      }
    }
  } else {
    out += u"0";
    out += separator;
    out.append(static_cast<std::size_t>(-x), u'0');
    for (int k = 0; k < count; ++k) {
      out += static_cast<char16_t>(digits[k]);
    }
  }
  return out;
}

}  // namespace fuzz
