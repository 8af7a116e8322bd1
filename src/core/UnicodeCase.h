#pragma once
// Lower case after Unicode, for every script: the simple one-to-one mappings of the Unicode
// character database, generated into UnicodeCaseTables.h by make_unicode_case_tables.py.

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// The simple lower-case mapping of one code point; the code point itself when it has none.
char32_t SimpleLowerCase(char32_t c);

// The text with every code point that starts at or after the UTF-16 index `from` lowered by its
// simple mapping; the ones before `from` are kept and only serve as context. A capital sigma
// takes its final form where it ends a word (Unicode's Final_Sigma condition), as Greek is
// spelled. Lone surrogates are kept.
std::u16string LowerCase(std::u16string_view text, std::size_t from = 0);

}  // namespace rtl
