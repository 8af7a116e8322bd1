#include "core/StrToFloat.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "core/DecimalToBinary.h"
#include "core/Exceptions.h"

namespace rtl {
namespace {

// Decimal digits of the largest extended value (about 1.19e4932). A valid text has at most this
// many significant digits, so the conversion below is linear in the length of the text.
constexpr std::int64_t kExtendedDigits = 4933;

// Exponent digits are read until the exponent reaches this value.
constexpr int kExponentLimit = 500;

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

[[noreturn]] void Invalid(std::u16string_view text) {
  std::u16string message;
  message.reserve(text.size() + 40);
  message += u'\'';
  message += text;
  message += u"' is not a valid floating point value";
  throw EConvertError(std::move(message), QuotedPart{1, text.size()});
}

// The positions the grammar found in a valid text.
struct Parsed {
  bool negative = false;
  std::size_t intBegin = 0, intEnd = 0;    // digits before the separator
  std::size_t fracBegin = 0, fracEnd = 0;  // digits after it
  int exponent = 0;                        // |exponent| <= 4999
};

bool Parse(std::u16string_view text, char16_t separator, Parsed& out) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == u' ') {
    ++i;
  }
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    out.negative = text[i] == u'-';
    ++i;
  }
  out.intBegin = i;
  while (i < n && IsDigit(text[i])) {
    ++i;
  }
  out.intEnd = i;
  out.fracBegin = out.fracEnd = i;
  if (i < n && text[i] == separator) {
    ++i;
    out.fracBegin = i;
    while (i < n && IsDigit(text[i])) {
      ++i;
    }
    out.fracEnd = i;
  }
  if (out.intEnd == out.intBegin && out.fracEnd == out.fracBegin) {
    return false;
  }
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      ++i;
    }
    if (i == n || !IsDigit(text[i])) {
      return false;
    }
    int value = 0;
    while (i < n && IsDigit(text[i])) {
      if (value >= kExponentLimit) {
        return false;
      }
      value = value * 10 + (text[i] - u'0');
      ++i;
    }
    out.exponent = negativeExponent ? -value : value;
  }
  while (i < n && text[i] == u' ') {
    ++i;
  }
  return i == n;
}

// ASCII digits "ddd...e<exp>" with the value of the text's magnitude; no decimal point, so no
// conversion below depends on the C locale.
class Canonical {
 public:
  explicit Canonical(std::size_t digits) {
    // Room for the digits, "e", a signed 64-bit exponent and a terminating NUL.
    if (digits + 24 > sizeof local_) {
      heap_.resize(digits + 24);
      data_ = heap_.data();
    }
  }
  void Push(char c) { data_[size_++] = c; }
  std::size_t size() const { return size_; }
  void Truncate(std::size_t size) { size_ = size; }
  void AppendExponent(std::int64_t exponent) {
    Push('e');
    const auto r = std::to_chars(data_ + size_, data_ + size_ + 21, exponent);
    size_ = static_cast<std::size_t>(r.ptr - data_);
    data_[size_] = '\0';
  }
  Canonical(const Canonical&) = delete;
  Canonical& operator=(const Canonical&) = delete;
  const char* begin() const { return data_; }
  const char* end() const { return data_ + size_; }

 private:
  char local_[64];
  std::string heap_;
  char* data_ = local_;
  std::size_t size_ = 0;
};

// The value rounded to extended; false when it lies beyond the extended range.
bool ToExtended(const Canonical& canonical, Extended& out) {
  return ReadExtended(canonical.begin(), canonical.end(), out);
}

}  // namespace

Extended StrToFloat(std::u16string_view text, const TFormatSettings& settings) {
  Parsed p;
  if (!Parse(text, settings.DecimalSeparator, p)) {
    Invalid(text);
  }

  // The digits on both sides of the separator form one integer; find its significant digits.
  std::size_t first = p.intBegin;
  while (first < p.intEnd && text[first] == u'0') {
    ++first;
  }
  bool inFraction = false;
  if (first == p.intEnd) {
    first = p.fracBegin;
    while (first < p.fracEnd && text[first] == u'0') {
      ++first;
    }
    inFraction = true;
  }
  const std::int64_t fracDigits = static_cast<std::int64_t>(p.fracEnd - p.fracBegin);
  const std::int64_t significant =
      inFraction ? static_cast<std::int64_t>(p.fracEnd - first)
                 : static_cast<std::int64_t>((p.intEnd - first) + (p.fracEnd - p.fracBegin));
  const Extended zero = p.negative ? -0.0 : 0.0;
  if (significant == 0) {
    return zero;
  }
  if (significant > kExtendedDigits) {
    Invalid(text);
  }

  Canonical canonical(static_cast<std::size_t>(significant));
  auto take = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      canonical.Push(static_cast<char>(text[k]));
    }
  };
  if (!inFraction) {
    take(first, p.intEnd);
  }
  take(inFraction ? first : p.fracBegin, p.fracEnd);

  if (significant == kExtendedDigits) {
    // An integer of as many digits as the largest extended value: compare it exactly.
    canonical.AppendExponent(0);
    Extended integer;
    if (!ToExtended(canonical, integer)) {
      Invalid(text);
    }
    canonical.Truncate(static_cast<std::size_t>(significant));
  }

  // The value is 0.d1d2...dn * 10^point.
  const std::int64_t point = significant + p.exponent - fracDigits;
  if (point > kExtendedDigits) {
    Invalid(text);
  }
  if (point < -400) {
    return zero;  // far below the smallest subnormal double
  }

  canonical.AppendExponent(point - significant);

  Extended magnitude;
  if (point <= 309) {
    // Within reach of the double range: the nearest double, ties to even.
    double nearest = 0;
    if (ReadDouble(canonical.begin(), canonical.end(), nearest)) {
      magnitude = nearest;
    } else if (point <= 0) {
      return zero;  // below half the smallest subnormal
    } else if (!ToExtended(canonical, magnitude)) {
      Invalid(text);
    }
  } else if (!ToExtended(canonical, magnitude)) {
    Invalid(text);  // beyond the extended range
  }
  return p.negative ? -magnitude : magnitude;
}

double StrToDouble(std::u16string_view text, const TFormatSettings& settings) {
  return RoundToDouble(StrToFloat(text, settings));
}

}  // namespace rtl
