#pragma once
// Conversions between UTF-8 and UTF-16 at the edges of the core.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// The two halves of a UTF-16 surrogate pair; either one alone is no character.
constexpr bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
// Whether text holds a whole surrogate pair at i.
constexpr bool IsSurrogatePairAt(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}
// The code point of a surrogate pair.
constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// nullopt when the bytes are not well-formed UTF-8 (overlongs, surrogates and
// code points beyond U+10FFFF included).
std::optional<std::u16string> FromUtf8(std::string_view bytes);
// For literals and tests: ill-formed input becomes U+FFFD.
std::u16string FromUtf8Lossy(std::string_view bytes);
// The length of the well-formed UTF-8 sequence at bytes[i], with its code point in cp; 0 when
// it is ill-formed.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t i, char32_t& cp);
// Any UTF-16, lone surrogates included, as bytes that keep it whole: UTF-8 where the text is
// well-formed, a lone surrogate as the three bytes UTF-8's pattern gives it (ED A0 80 for
// U+D800), which no UTF-8 reader accepts. For names that are not necessarily text, such as a
// Windows file name, which the system hands over in UTF-16 whatever it holds.
std::string ToWtf8(std::u16string_view text);
// The inverse of ToWtf8: well-formed UTF-8 and encoded lone surrogates back to UTF-16; other
// ill-formed bytes become U+FFFD.
std::u16string FromWtf8(std::string_view bytes);
// Appends cp as one unit, or as a surrogate pair beyond the Basic Multilingual Plane.
void AppendUtf16(std::u16string& out, char32_t cp);

}  // namespace rtl
