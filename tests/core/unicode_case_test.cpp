/*
 * Checks lowercasing at two levels, driven by tables. rtl::SimpleLowerCase is tried on single code
 * points, first on those that must change and then on those that must come back as they are.
 * rtl::LowerCase is tried on whole UTF-16 texts, which bring in what a single code point lacks: a
 * start index, surrogate pairs, and a Greek sigma whose small form depends on its neighbours. A
 * row carries its label or text into the failure message, so a further case needs only a further
 * row.
 */
#include "core/UnicodeCase.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Utf.h"

namespace {

TEST(UnicodeCase, EveryScriptLowersByItsSimpleMapping) {
  const struct {
    const char* what;
    char32_t capital;
    // One code point, since a simple mapping never grows the text: U+0130 gives a plain i, without
    // the combining dot that full lowercasing would add.
    char32_t small;
  } cases[] = {
      {"ASCII", U'A', U'a'},
      {"ASCII, end of the run", U'Z', U'z'},
      {"Latin-1", U'\u00C9', U'\u00E9'},
      {"Latin Extended-A, every second code point", U'\u017B', U'\u017C'},
      {"Latin Extended-A, start of a run", U'\u0100', U'\u0101'},
      {"L with stroke", U'\u0141', U'\u0142'},
      {"Latin Extended-B, no neighbour", U'\u0181', U'\u0253'},
      {"capital sharp s", U'\u1E9E', U'\u00DF'},
      {"capital I with dot: simple mapping only", U'\u0130', U'i'},
      {"DZ with caron", U'\u01C4', U'\u01C6'},
      {"Dz with caron, title case", U'\u01C5', U'\u01C6'},
      {"Greek", U'\u0391', U'\u03B1'},
      {"Greek with tonos", U'\u038F', U'\u03CE'},
      {"Cyrillic", U'\u0416', U'\u0436'},
      {"Cyrillic Io", U'\u0401', U'\u0451'},
      {"Cyrillic Extended", U'\u0460', U'\u0461'},
      {"Armenian", U'\u0531', U'\u0561'},
      {"Georgian Asomtavruli", U'\u10A0', U'\u2D00'},
      {"Georgian Mtavruli", U'\u1C99', U'\u10D9'},
      {"Cherokee", U'\u13A0', U'\uAB70'},
      {"Cherokee, last block", U'\u13F0', U'\u13F8'},
      {"Glagolitic", U'\u2C00', U'\u2C30'},
      {"Coptic", U'\u2C80', U'\u2C81'},
      {"Ohm sign", U'\u2126', U'\u03C9'},
      {"Kelvin sign", U'\u212A', U'k'},
      {"Roman numeral", U'\u216B', U'\u217B'},
      {"circled letter", U'\u24B6', U'\u24D0'},
      {"full-width", U'\uFF21', U'\uFF41'},
      {"Deseret, beyond the BMP", U'\U00010400', U'\U00010428'},
      {"Osage", U'\U000104B0', U'\U000104D8'},
      {"Adlam", U'\U0001E900', U'\U0001E922'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::SimpleLowerCase(c.capital), c.small) << c.what;
    // Lowering twice must equal lowering once. U+01C6 stays put although both U+01C4 and U+01C5
    // lead to it.
    EXPECT_EQ(rtl::SimpleLowerCase(c.small), c.small) << c.what << ", small letter";
  }
}

// Several rows sit inside a range of capitals, where a bare range check would go wrong. Adding 32
// to U+00D7 would give the division sign U+00F7, and to the unassigned U+03A2 the final sigma
// U+03C2.
TEST(UnicodeCase, WhatHasNoSimpleLowerCaseStays) {
  const struct {
    const char* what;
    char32_t c;
  } cases[] = {
      {"digit", U'7'},
      {"between two capitals of an every-second run", U'\u0101'},
      {"dotless i", U'\u0131'},
      {"unassigned Greek", U'\u03A2'},
      {"Han", U'\u6C34'},
      {"micro sign", U'\u00B5'},
      {"multiplication sign amid Latin-1 capitals", U'\u00D7'},
      {"last code point", U'\U0010FFFF'},
      {"NUL", U'\0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::SimpleLowerCase(c.c), c.c) << c.what;
  }
}

TEST(UnicodeCase, TextLowersFromTheGivenIndexWithTheFinalSigmaWhereAWordEnds) {
  const struct {
    const char16_t* text;
    // Counts UTF-16 units, not code points: 2 skips exactly one Deseret pair. It may equal the
    // length, as 7 does for KESTRIN, and then nothing changes.
    std::size_t from;
    const char16_t* lowered;
  } cases[] = {
      {u"\u017B\u00D3\u0141W", 0, u"\u017C\u00F3\u0142w"},
      {u"\u017B\u00D3\u0141W", 1, u"\u017B\u00F3\u0142w"},
      {u"KESTRIN", 7, u"KESTRIN"},
      {u"", 0, u""},
      // Sigma: final after a cased letter when no cased letter follows ...
      {u"\u039F\u0394\u039F\u03A3", 0, u"\u03BF\u03B4\u03BF\u03C2"},
      {u"\u039F\u0394\u039F\u03A3 \u03A3\u039F\u03A6\u0399\u0391\u03A3", 0,
       u"\u03BF\u03B4\u03BF\u03C2 \u03C3\u03BF\u03C6\u03B9\u03B1\u03C2"},
      {u"\u0391\u03A3-2", 0, u"\u03B1\u03C2-2"},
      // ... the letters before `from` count as context though they keep their case ...
      {u"\u0391\u03A3", 1, u"\u0391\u03C2"},
      // ... marks and apostrophes are skipped on either side ...
      {u"\u0391\u03A3\u0301", 0, u"\u03B1\u03C2\u0301"},
      {u"\u0391\u03A3'\u0391", 0, u"\u03B1\u03C3'\u03B1"},
      {u"\u0391\u0301\u03A3", 0, u"\u03B1\u0301\u03C2"},
      // ... and a sigma with no cased letter before it stays medial.
      {u"\u03A3", 0, u"\u03C3"},
      {u"1\u03A3\u0391", 0, u"1\u03C3\u03B1"},
      // Pairs of UTF-16 units lower as one code point; lone halves stay.
      {u"\U00010400\U00010401", 0, u"\U00010428\U00010429"},
      {u"\U00010400\U00010401", 2, u"\U00010400\U00010429"},
      {u"A\xD800"
       u"B",
       0,
       u"a\xD800"
       u"b"},
      {u"\xDC00"
       u"A\xDBFF",
       0,
       u"\xDC00"
       u"a\xDBFF"},
  };
  for (const auto& c : cases) {
    // The result is the whole text, including the untouched part before the index. In the failure
    // message ToUtf8 shows lone halves as U+FFFD.
    EXPECT_EQ(rtl::LowerCase(c.text, c.from), c.lowered)
        << rtl::ToUtf8(c.text) << " from " << c.from;
  }
}

}  // namespace
