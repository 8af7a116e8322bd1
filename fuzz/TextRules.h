#pragma once
// The rules for text from outside the program, written a second time for the fuzz targets to
// check the program's own against: which UTF-8 is well formed (from the table of well-formed
// byte sequences, not from bit masks), which characters a terminal line or a box must show as
// escapes, how a box sets a quote apart, how a quoted cell is cut and what a paste keeps. Nothing
// here calls the code it checks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// One unit of UTF-8 text: a code point and the bytes it took, or one byte that starts no
// well-formed sequence (code is then the byte and length 0).
struct Utf8Unit {
  char32_t code;
  std::size_t length;
};

// The well-formed sequence at bytes[i], by the lead byte's row of the table: each row names the
// range its second byte must lie in, which rules out overlongs, surrogates and code points
// beyond U+10FFFF.
inline Utf8Unit DecodeAt(std::string_view bytes, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t lead = byte(i);
  const Utf8Unit invalid{lead, 0};
  if (lead <= 0x7F) {
    return {lead, 1};
  }
  struct Row {
    std::uint8_t firstLead, lastLead, secondLow, secondHigh;
    std::size_t length;
  };
  static constexpr Row kRows[] = {
      {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
      {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
      {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
  };
  for (const Row& row : kRows) {
    if (lead < row.firstLead || lead > row.lastLead) {
      continue;
    }
    if (bytes.size() - i < row.length || byte(i + 1) < row.secondLow ||
        byte(i + 1) > row.secondHigh) {
      return invalid;
    }
    for (std::size_t k = 2; k < row.length; ++k) {
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
        return invalid;
      }
    }
    // The lead's payload bits are what the length leaves of its 8 bits after the marker.
    char32_t code = lead & (0x7Fu >> row.length);
    for (std::size_t k = 1; k < row.length; ++k) {
      code = code * 64 + (byte(i + k) - 0x80u);
    }
    return {code, row.length};
  }
  return invalid;  // a continuation byte, C0, C1 or F5..FF
}

inline std::vector<Utf8Unit> DecodeAll(std::string_view bytes) {
  std::vector<Utf8Unit> units;
  for (std::size_t i = 0; i < bytes.size();) {
    units.push_back(DecodeAt(bytes, i));
    i += units.back().length == 0 ? 1 : units.back().length;
  }
  return units;
}

inline void AppendUnits(std::u16string& out, char32_t code) {
  if (code >= 0x10000) {
    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    out += static_cast<char16_t>(code);
  }
}

// The UTF-16 text of well-formed UTF-8, nullopt for anything else.
inline std::optional<std::u16string> StrictUtf16(std::string_view bytes) {
  std::u16string out;
  for (const Utf8Unit& unit : DecodeAll(bytes)) {
    if (unit.length == 0) {
      return std::nullopt;
    }
    AppendUnits(out, unit.code);
  }
  return out;
}

// Any bytes as UTF-16, every byte outside a well-formed sequence kept as a lone surrogate (F8 to
// FF as high ones, the rest as low ones), so that fuzzed bytes reach text no UTF-8 can spell.
inline std::u16string Utf16KeepingStrayBytes(std::string_view bytes) {
  std::u16string out;
  for (const Utf8Unit& unit : DecodeAll(bytes)) {
    if (unit.length == 0) {
      out += static_cast<char16_t>(unit.code >= 0xF8 ? 0xD800 | unit.code : 0xDC00 | unit.code);
    } else {
      AppendUnits(out, unit.code);
    }
  }
  return out;
}

inline bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// A UTF-16 text as its code points, a lone surrogate as itself.
inline std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      points.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else {
      points.push_back(c);
    }
  }
  return points;
}

// UTF-8 of a code point; a lone surrogate is written as U+FFFD.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (IsSurrogate(c)) {
    c = 0xFFFD;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  const std::size_t length = c < 0x800 ? 2 : (c < 0x10000 ? 3 : 4);
  static constexpr unsigned char kMarker[] = {0, 0, 0xC0, 0xE0, 0xF0};
  char bytes[4];
  for (std::size_t k = length - 1; k > 0; --k) {
    bytes[k] = static_cast<char>(0x80 | (c & 0x3F));
    c >>= 6;
  }
  bytes[0] = static_cast<char>(kMarker[length] | c);
  out.append(bytes, length);
}

inline std::string Utf8(std::u16string_view text) {
  std::string out;
  for (const char32_t c : CodePoints(text)) {
    AppendUtf8(out, c);
  }
  return out;
}

// Characters that a terminal acts on, that break or reorder a line, or that show as nothing.
inline bool Hidden(char32_t c) {
  const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  return c < 0x20 || in(0x7F, 0x9F)  // C0, DEL, C1
         || c == 0xAD                // soft hyphen
         || c == 0x34F               // combining grapheme joiner
         || in(0x600, 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F || in(0x890, 0x891) ||
         c == 0x8E2                                           // Arabic and Syriac format signs
         || in(0x115F, 0x1160) || c == 0x3164 || c == 0xFFA0  // Hangul fillers
         || in(0x17B4, 0x17B5)                                // Khmer inherent vowels
         || in(0x180B, 0x180F)                                // Mongolian selectors
         || in(0x200B, 0x200F)                                // zero widths, joiners, marks
         || in(0x2028, 0x202E)                                // separators, embeddings
         || in(0x2060, 0x206F)                                // word joiner, isolates
         || in(0xFE00, 0xFE0F) || c == 0xFEFF || in(0xFFF0, 0xFFFB)  // selectors, BOM
         || c == 0x110BD || c == 0x110CD                             // Kaithi number signs
         || in(0x13430, 0x1343F) || in(0x1BCA0, 0x1BCA3)             // hieroglyph, shorthand
         || in(0x1D173, 0x1D17A)                                     // musical format
         || in(0xE0000, 0xE0FFF);                                    // tags, selectors
}

inline void AppendHex(std::string& out, char32_t value, int digits, bool upper) {
  const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  for (int k = digits - 1; k >= 0; --k) {
    out += hex[(value >> (4 * k)) & 0xF];
  }
}

// \xHH below U+0080, \uHHHH in the Basic Multilingual Plane, \UHHHHHHHH beyond.
inline std::string EscapeOf(char32_t c, bool upper) {
  std::string out = c < 0x80 ? "\\x" : (c < 0x10000 ? "\\u" : "\\U");
  AppendHex(out, c, c < 0x80 ? 2 : (c < 0x10000 ? 4 : 8), upper);
  return out;
}

// Bytes as one terminal line shows them: hidden characters and bytes outside UTF-8 escaped in
// lower-case hex, the backslash doubled.
inline std::string TerminalLine(std::string_view bytes) {
  std::string out;
  std::size_t at = 0;
  for (const Utf8Unit& unit : DecodeAll(bytes)) {
    if (unit.length == 0) {
      out += "\\x";
      AppendHex(out, unit.code, 2, false);
      ++at;
      continue;
    }
    if (unit.code == U'\\') {
      out += "\\\\";
    } else if (Hidden(unit.code)) {
      out += EscapeOf(unit.code, false);
    } else {
      out.append(bytes.substr(at, unit.length));
    }
    at += unit.length;
  }
  return out;
}

// Text as a box or a caption shows it: hidden characters but the zero-width joiners (which
// scripts and emoji need) and lone surrogates escaped in upper-case hex; a backslash stays.
inline std::u16string BoxText(std::u16string_view text) {
  std::u16string out;
  for (const char32_t c : CodePoints(text)) {
    if ((Hidden(c) && c != 0x200C && c != 0x200D) || IsSurrogate(c)) {
      const std::string escape = EscapeOf(c, true);
      out.append(escape.begin(), escape.end());
    } else {
      AppendUnits(out, c);
    }
  }
  return out;
}

// A quote as a box shows it: BoxText, isolated (U+2068 ... U+2069) when a character from U+0590
// on, where the right-to-left scripts begin, is left in it.
inline std::u16string BoxQuote(std::u16string_view text) {
  std::u16string shown = BoxText(text);  // not const: returned by move
  for (const char32_t c : CodePoints(shown)) {
    if (c >= 0x590) {
      return u'\u2068' + shown + u'\u2069';
    }
  }
  return shown;
}

// What an entry field keeps of a pasted text: what stands before its first CR or LF.
inline std::u16string_view PasteKept(std::u16string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
    ++end;
  }
  return text.substr(0, end);
}

// How many characters of a long cell an error line on the terminal quotes.
inline constexpr std::size_t kQuotedCharacters = 200;

// A cell (well-formed UTF-8) as an error line quotes it: whole up to kQuotedCharacters code
// points, else its first ones and how many it has.
inline std::string QuotedCell(std::string_view cell) {
  const std::vector<Utf8Unit> units = DecodeAll(cell);
  if (units.size() <= kQuotedCharacters) {
    return "'" + std::string(cell) + "'";
  }
  std::size_t bytes = 0;
  for (std::size_t k = 0; k < kQuotedCharacters; ++k) {
    bytes += units[k].length;
  }
  return "'" + std::string(cell.substr(0, bytes)) + "' (the first " +
         std::to_string(kQuotedCharacters) + " of " + std::to_string(units.size()) + " characters)";
}

}  // namespace fuzz
