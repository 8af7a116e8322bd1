/*
 * Checks how batch::LineSplitter classifies one line as empty, header, invalid or four texts, and
 * what it puts into LineTexts. Each case gives the line's bytes, whether it is the first line, and
 * the expected kind with its texts or error message. The line feed is already gone when a line
 * gets here, but a carriage return may remain. Cells are separated by tabs and decoded from UTF-8
 * to UTF-16 without being trimmed or checked as numbers.
 */
#include "batch/LineSplitter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using batch::LineKind;
using batch::LineSplitter;
using batch::LineTexts;
using namespace std::string_literals;

// The closing tab makes an empty fifth cell, which data lines may have as well.
constexpr char kHeader[] = "Volts\tWatts\tOhms\tAmperes\t";

struct SplitCase {
  const char* name;
  std::string line;
  // A byte order mark is dropped and a header recognized when this is true; on a later line both
  // are ordinary text.
  bool first;
  LineKind kind;
  // Left out, this means four empty texts, which is what the case with three tabs expects.
  std::array<std::u16string, 4> texts = {};  // for Texts
  std::u16string error = {};                 // for Invalid
};

class LineSplitterCases : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterCases, Splits) {
  const SplitCase& c = GetParam();
  // The splitter is const, so it cannot count lines itself; the position comes in with each call
  // to Split.
  const LineSplitter splitter(kHeader);
  LineTexts out;
  // Old values must not survive: for the line "12" the other three texts have to be cleared, or
  // "stale" would show up in them.
  out.texts = {u"stale", u"stale", u"stale", u"stale"};
  // An assertion rather than an expectation, since texts or error would mean nothing under the
  // wrong kind.
  ASSERT_EQ(splitter.Split(c.line, c.first, out), c.kind);
  // The texts are compared for this kind alone and the error for Invalid alone, so a caller should
  // look at the kind before reading either.
  if (c.kind == LineKind::Texts) {
    EXPECT_EQ(out.texts, c.texts);
  }
  if (c.kind == LineKind::Invalid) {
    EXPECT_EQ(out.error, c.error);
  }
}

// A fifth cell is allowed when empty: "12\t\t4\t" has four tabs' worth of room and passes,
// "1\t\t2\t\t3" fills the fifth and fails, and "1\t\t2\t\t\t" has five tabs, hence six cells, and
// fails although the extra ones are empty. One CR is taken off, so "4\r\r" keeps "4\r". A line
// that is nothing but a CR or a leading byte order mark is Empty, not four empty texts. One bad
// byte in any cell makes the whole line Invalid; C0 AE is an overlong form of "." and ED A0 80
// encodes a surrogate, so both are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitterCases,
    testing::Values(
        SplitCase{
            "FourCellsAndEmptyFifth", "12\t\t4\t", false, LineKind::Texts, {u"12", u"", u"4", u""}},
        SplitCase{"FourCells", "12\t\t4\t7", false, LineKind::Texts, {u"12", u"", u"4", u"7"}},
        SplitCase{"MissingCellsAreEmpty", "12", false, LineKind::Texts, {u"12", u"", u"", u""}},
        SplitCase{"TrailingCarriageReturn",
                  "12\t\t4\t\r",
                  false,
                  LineKind::Texts,
                  {u"12", u"", u"4", u""}},
        SplitCase{"OnlyOneCarriageReturnRemoved",
                  "12\t\t4\r\r",
                  false,
                  LineKind::Texts,
                  {u"12", u"", u"4\r", u""}},
        SplitCase{"TextsKeptExactly",
                  " 5.\t\t-0 \tabc",
                  false,
                  LineKind::Texts,
                  {u" 5.", u"", u"-0 ", u"abc"}},
        SplitCase{"NonAsciiDecoded",
                  "1\xC2\xB7"
                  "5\t\t\xF0\x9F\x94\x8C\t",
                  false,
                  LineKind::Texts,
                  {u"1\u00B75", u"", u"\U0001F50C", u""}},
        SplitCase{"EmptyLine", "", false, LineKind::Empty},
        SplitCase{"OnlyCarriageReturn", "\r", true, LineKind::Empty},
        SplitCase{"OnlyTabsAreFourEmptyTexts", "\t\t\t", false, LineKind::Texts},
        SplitCase{"HeaderFirst", kHeader, true, LineKind::Header},
        SplitCase{"HeaderWithCarriageReturn", kHeader + "\r"s, true, LineKind::Header},
        SplitCase{"HeaderWithoutEmptyFifthCell", "Volts\tWatts\tOhms\tAmperes", true,
                  LineKind::Header},
        SplitCase{"ByteOrderMarkBeforeHeader", "\xEF\xBB\xBF"s + kHeader + "\r", true,
                  LineKind::Header},
        SplitCase{"ByteOrderMarkBeforeTexts",
                  "\xEF\xBB\xBF"
                  "12\t\t4",
                  true,
                  LineKind::Texts,
                  {u"12", u"", u"4", u""}},
        SplitCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", true, LineKind::Empty},
        SplitCase{"ByteOrderMarkLaterIsText",
                  "\xEF\xBB\xBF"
                  "12\t\t4",
                  false,
                  LineKind::Texts,
                  {u"\uFEFF12", u"", u"4", u""}},
        SplitCase{"HeaderLaterIsAnOrdinaryLine",
                  kHeader,
                  false,
                  LineKind::Texts,
                  {u"Volts", u"Watts", u"Ohms", u"Amperes"}},
        SplitCase{"HeaderNotExact",
                  "volts\tWatts\tOhms\tAmperes\t",
                  true,
                  LineKind::Texts,
                  {u"volts", u"Watts", u"Ohms", u"Amperes"}},
        SplitCase{"FilledFifthCell",
                  "1\t\t2\t\t3",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line has 5 cells; at most four are allowed, plus an empty fifth"},
        SplitCase{"SixCells",
                  "1\t\t2\t\t\t",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line has 6 cells; at most four are allowed, plus an empty fifth"},
        SplitCase{
            "NulByte", "1\0\t\t2\t"s, false, LineKind::Invalid, {}, u"The line holds a NUL byte"},
        SplitCase{
            "NulByteAlone", "\0"s, false, LineKind::Invalid, {}, u"The line holds a NUL byte"},
        SplitCase{"TruncatedSequence",
                  "1\xC2\t\t2\t",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line is not valid UTF-8"},
        SplitCase{"StrayContinuationByte",
                  "12\t\t\x80\t",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line is not valid UTF-8"},
        SplitCase{"OverlongEncoding",
                  "\xC0\xAE\t\t2",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line is not valid UTF-8"},
        SplitCase{"EncodedSurrogate",
                  "\xED\xA0\x80\t\t2",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line is not valid UTF-8"},
        SplitCase{"Latin1",
                  "5\tW\xE4tt\t\t",
                  false,
                  LineKind::Invalid,
                  {},
                  u"The line is not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
