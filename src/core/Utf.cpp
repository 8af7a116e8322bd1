/*
 * Converts between UTF-16 and UTF-8 in strict, lossy and surrogate-preserving forms. One encoder
 * serves both outward conversions, and a flag decides what a lone surrogate becomes. The three
 * inward ones share DecodeUtf8 and differ in their answer to its 0: FromUtf8 gives up,
 * FromUtf8Lossy substitutes, and FromWtf8 first tries the bytes as an encoded surrogate.
 */
#include "core/Utf.h"

#include <cstdint>

namespace rtl {
namespace {

// Does not check cp: a surrogate takes the three-byte branch like its neighbours, which is what
// ToWtf8 relies on. U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // The 20 bits left are split in two halves: U+1F600 leaves 0xF600, whose upper bits 0x3D give
    // D83D and lower bits 0x200 give DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Decodes one code point at bytes[i]; returns its length, or 0 when ill-formed.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t i, char32_t& cp) {
  // The byte is read without a check, so i must be below bytes.size().
  const auto b0 = static_cast<std::uint8_t>(bytes[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  // The smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to 0,
  // below 0x80, and is refused.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte (80..BF) or F8..FF cannot start a sequence.
    return 0;
  }
  if (i + len > bytes.size()) {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<std::uint8_t>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) {
      return 0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) {
    return 0;
  }
  return len;
}

namespace {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, or with keepLoneSurrogates its own three
// bytes in UTF-8's pattern (WTF-8).
std::string EncodeUtf8(std::u16string_view text, bool keepLoneSurrogates) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsSurrogatePairAt(text, i)) {
      AppendUtf8(out, CombineSurrogates(c, text[i + 1]));
      ++i;
    } else if (IsSurrogate(c) && !keepLoneSurrogates) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  return EncodeUtf8(text, false);
}

std::string ToWtf8(std::u16string_view text) {
  return EncodeUtf8(text, true);
}

std::u16string FromWtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    std::size_t len = DecodeUtf8(bytes, i, cp);
    // DecodeUtf8 refuses surrogates, so they are recognised here by their bytes. For ED A0 80 the
    // second byte contributes 0x20 << 6 = 0x800, which with 0xD000 makes U+D800.
    if (len == 0 && i + 3 <= bytes.size() && static_cast<std::uint8_t>(bytes[i]) == 0xED &&
        (static_cast<std::uint8_t>(bytes[i + 1]) & 0xE0) == 0xA0 &&
        (static_cast<std::uint8_t>(bytes[i + 2]) & 0xC0) == 0x80) {
      // An encoded surrogate: ED A0..BF 80..BF.
      cp = 0xD000 | ((static_cast<std::uint8_t>(bytes[i + 1]) & 0x3F) << 6) |
           (static_cast<std::uint8_t>(bytes[i + 2]) & 0x3F);
      len = 3;
    }
    AppendUtf16(out, len == 0 ? 0xFFFD : cp);
    // After a failure only one byte is skipped, so a valid sequence right behind a bad byte is
    // still read.
    i += len == 0 ? 1 : len;
  }
  return out;
}

std::optional<std::u16string> FromUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(bytes, i, cp);
    // One bad sequence discards everything decoded so far; no partial text is returned.
    if (len == 0) {
      return std::nullopt;
    }
    AppendUtf16(out, cp);
    i += len;
  }
  return out;
}

std::u16string FromUtf8Lossy(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(bytes, i, cp);
    // A failed decode may leave a partial value in cp, so the length decides, not cp.
    AppendUtf16(out, len == 0 ? 0xFFFD : cp);
    i += len == 0 ? 1 : len;
  }
  return out;
}

}  // namespace rtl
