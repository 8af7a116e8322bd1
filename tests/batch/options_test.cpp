/*
 * Checks how batch::ParseOptions turns command line arguments into an Options value or a usage
 * error. One table lists accepted command lines with the fields they must produce, the other lists
 * rejected ones with the exact message. Most rejections concern the decimal separator, which must
 * be one visible character that cannot be mistaken for part of a number or for a blank. Errors are
 * reported in the usageError field, so a caller has to look there before using the other fields.
 */
#include "batch/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using batch::Options;
using batch::ParseOptions;

// The arguments come without the program's name: {"a.tsv", "-", "b"} gives three files, the first
// argument among them.
Options Parse(std::vector<std::string_view> args) {
  return ParseOptions(args);
}

struct OptionCase {
  const char* name;
  // Views of string literals, which live as long as the program, so they stay valid while the
  // cases are stored.
  std::vector<std::string_view> args;
  // Empty when no option sets a separator, which keeps "not given" apart from a separator given as
  // ".".
  std::optional<char16_t> separator;
  std::vector<std::string> files;
  // These three flags come last and default to false, so a case names them just when it expects
  // one; they are filled by position, in the order help, version, rows.
  bool help = false;
  bool version = false;
  bool rows = false;
};

class OptionCases : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionCases, Parses) {
  const OptionCase& c = GetParam();
  const Options options = Parse(c.args);
  // An empty usageError is the sign of success. It is compared with "" so that a failure prints
  // the message.
  EXPECT_EQ(options.usageError, "");
  EXPECT_EQ(options.decimalSeparator, c.separator);
  EXPECT_EQ(options.files, c.files);
  EXPECT_EQ(options.help, c.help);
  EXPECT_EQ(options.version, c.version);
  EXPECT_EQ(options.rows, c.rows);
}

// Options are recognized after file names too, as in {"f", "-h"}, until "--" turns the rest into
// files, even "--help". A lone "-" is a file, not an unknown option. A separator may follow as its
// own argument or after "=", and the last one wins: "," and then "." gives u'.'. It arrives as
// UTF-8 and is stored as one UTF-16 unit, so the bytes C2 B7 become U+00B7. A letter such as "d"
// is accepted; of the letters, the message for refused separators names just "e" and "E".
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionCases,
    testing::Values(
        OptionCase{"Nothing", {}, std::nullopt, {}},
        OptionCase{"Files", {"a.tsv", "-", "b"}, std::nullopt, {"a.tsv", "-", "b"}},
        OptionCase{"SeparatorSeparateArgument", {"--decimal-separator", ","}, u',', {}},
        OptionCase{"SeparatorWithEquals", {"--decimal-separator=,", "x"}, u',', {"x"}},
        OptionCase{"SeparatorNonAscii", {"--decimal-separator", "\xC2\xB7"}, u'\u00B7', {}},
        OptionCase{"SeparatorArabicDecimal", {"--decimal-separator", "\xD9\xAB"}, u'\u066B', {}},
        OptionCase{"SeparatorLetter", {"--decimal-separator", "d"}, u'd', {}},
        OptionCase{"SeparatorLastOneCounts",
                   {"--decimal-separator", ",", "--decimal-separator", "."},
                   u'.',
                   {}},
        OptionCase{"DoubleDashEndsOptions", {"--", "--help", "-x"}, std::nullopt, {"--help", "-x"}},
        OptionCase{"Help", {"--help"}, std::nullopt, {}, true},
        OptionCase{"ShortHelp", {"f", "-h"}, std::nullopt, {"f"}, true},
        OptionCase{"Version", {"a", "--version"}, std::nullopt, {"a"}, false, true, false},
        OptionCase{
            "VersionAfterDoubleDashIsAFile", {"--", "--version"}, std::nullopt, {"--version"}},
        OptionCase{"HelpAndVersion", {"--version", "-h"}, std::nullopt, {}, true, true},
        OptionCase{"Rows", {"a", "--rows", "b"}, std::nullopt, {"a", "b"}, false, false, true},
        OptionCase{"RowsAfterDoubleDashIsAFile", {"--", "--rows"}, std::nullopt, {"--rows"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
  const char* name;
  std::vector<std::string_view> args;
  // Compared in full, so a change of wording in the parser has to be repeated here.
  std::string error;
};

class UsageErrorCases : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorCases, Rejects) {
  EXPECT_EQ(Parse(GetParam().args).usageError, GetParam().error);
}

// An absent argument and an empty one get different messages. U+1F50C is refused because it needs
// two UTF-16 units and the separator has room for one. The number rule goes by the kind of
// character, not by ASCII: D9 A3 decodes to 0x640 + 0x23 = U+0663, an Arabic-Indic digit, and the
// superscript two, the en dash and the no-break space fall under it as well. Characters outside
// ASCII are quoted with their code point because they can look like others; invisible ones and
// combining marks are shown by code point alone, and control characters are not shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorCases,
    testing::Values(
        UsageCase{"UnknownLong", {"--verbose"}, "unknown option '--verbose'"},
        UsageCase{"UnknownShort", {"-x"}, "unknown option '-x'"},
        UsageCase{"VersionAbbreviated", {"--vers"}, "unknown option '--vers'"},
        UsageCase{"SeparatorMissing",
                  {"--decimal-separator"},
                  "option '--decimal-separator' needs a character"},
        UsageCase{"SeparatorEmpty",
                  {"--decimal-separator="},
                  "the decimal separator must be one character (from the Basic Multilingual "
                  "Plane), not ''"},
        UsageCase{"SeparatorTwoCharacters",
                  {"--decimal-separator", ".,"},
                  "the decimal separator must be one character (from the Basic Multilingual "
                  "Plane), not '.,'"},
        UsageCase{"SeparatorBeyondBmp",
                  {"--decimal-separator", "\xF0\x9F\x94\x8C"},
                  "the decimal separator must be one character (from the Basic Multilingual "
                  "Plane), not '\xF0\x9F\x94\x8C'"},
        UsageCase{"SeparatorInvalidUtf8",
                  {"--decimal-separator", "\xC2"},
                  "the decimal separator '\xC2' is not valid UTF-8"},
        UsageCase{"SeparatorTab",
                  {"--decimal-separator", "\t"},
                  "the decimal separator must not be a control character"},
        UsageCase{"SeparatorDigit",
                  {"--decimal-separator", "5"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'5'"},
        UsageCase{"SeparatorExponent",
                  {"--decimal-separator=E"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'E'"},
        // The same rules in every script.
        UsageCase{"SeparatorArabicIndicDigit",
                  {"--decimal-separator", "\xD9\xA3"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xD9\xA3' (U+0663)"},
        UsageCase{"SeparatorFullwidthDigit",
                  {"--decimal-separator", "\xEF\xBC\x95"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xEF\xBC\x95' (U+FF15)"},
        UsageCase{"SeparatorSuperscriptTwo",
                  {"--decimal-separator", "\xC2\xB2"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xC2\xB2' (U+00B2)"},
        UsageCase{"SeparatorMinusSign",
                  {"--decimal-separator", "\xE2\x88\x92"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xE2\x88\x92' (U+2212)"},
        UsageCase{"SeparatorEnDash",
                  {"--decimal-separator", "\xE2\x80\x93"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xE2\x80\x93' (U+2013)"},
        UsageCase{"SeparatorNoBreakSpace",
                  {"--decimal-separator", "\xC2\xA0"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xC2\xA0' (U+00A0)"},
        UsageCase{"SeparatorIdeographicSpace",
                  {"--decimal-separator", "\xE3\x80\x80"},
                  "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not "
                  "'\xE3\x80\x80' (U+3000)"},
        UsageCase{"SeparatorC1Control",
                  {"--decimal-separator", "\xC2\x85"},
                  "the decimal separator must not be a control character"},
        UsageCase{"SeparatorZeroWidthSpace",
                  {"--decimal-separator", "\xE2\x80\x8B"},
                  "the decimal separator must not be an invisible or format character, a "
                  "combining mark or unassigned, not U+200B"},
        UsageCase{"SeparatorSoftHyphen",
                  {"--decimal-separator", "\xC2\xAD"},
                  "the decimal separator must not be an invisible or format character, a "
                  "combining mark or unassigned, not U+00AD"},
        UsageCase{"SeparatorByteOrderMark",
                  {"--decimal-separator", "\xEF\xBB\xBF"},
                  "the decimal separator must not be an invisible or format character, a "
                  "combining mark or unassigned, not U+FEFF"},
        UsageCase{"SeparatorCombiningMark",
                  {"--decimal-separator", "\xCC\x81"},
                  "the decimal separator must not be an invisible or format character, a "
                  "combining mark or unassigned, not U+0301"},
        UsageCase{"SeparatorNoncharacter",
                  {"--decimal-separator", "\xEF\xBF\xBF"},
                  "the decimal separator must not be an invisible or format character, a "
                  "combining mark or unassigned, not U+FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
