// kestrin-batch as a process: bytes in, output, errors and exit status out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

using batch_test::ChildProcess;
using batch_test::ProcessResult;
using batch_test::RunProcess;
using namespace std::string_literals;

// The macro must expand to a string literal holding a path: execve does not search PATH.
const std::string kProgram = KESTRIN_BATCH_EXE;
// Each name is followed by a TAB, the last one too, and there is no line end. Rows have the same
// shape, four cells with a TAB after each.
const std::string kHeader = "Volts\tWatts\tOhms\tAmperes\t";
// The tests fix the locale, so the default separator is the point whatever the machine uses.
const std::vector<std::string> kEnv = {"LC_ALL=C.UTF-8"};

// Runs the program to its end under the fixed locale. Tests that need another locale, or input in
// steps, call RunProcess or ChildProcess themselves.
ProcessResult RunBatch(std::string_view input, const std::vector<std::string>& args = {}) {
  return RunProcess(kProgram, args, input, kEnv);
}

// The expected standard output: the header, then each row after CR LF.
std::string Export(const std::vector<std::string>& rows) {
  // CR LF stands before each row and not after it, so the text has no line end at its close, and
  // no rows at all leave the bare header.
  std::string text = kHeader;
  for (const std::string& row : rows) {
    text += "\r\n" + row;
  }
  return text;
}

// Serves for texts of several bytes, which the repeating constructor of std::string cannot take.
std::string Repeated(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

// One run with everything it should produce. The rows are given without header and CR LF, which
// Export adds, but with their closing TAB. The name becomes part of the test's name, so it must be
// unique within its suite and made of letters, digits or underscores.
struct ProcessCase {
  const char* name;
  std::string input;
  std::vector<std::string> rows;
  std::string err;
  int status;
  // The default lets a case without options end at its status.
  std::vector<std::string> args = {};
};

class BatchProcessCases : public testing::TestWithParam<ProcessCase> {};

// Compares all three results exactly, so a case with an empty err also proves that nothing was
// reported. The calculations, the failing lines and the decimal separators below all run through
// this body.
TEST_P(BatchProcessCases, Runs) {
  const ProcessCase& c = GetParam();
  const ProcessResult result = RunBatch(c.input, c.args);
  EXPECT_EQ(result.out, Export(c.rows));
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.status, c.status);
}

// Cells stand in the header's order: voltage, power, resistance, current. From 12 and 4 in the
// first and third cell come the current 12 / 4 = 3 and the power 12 * 3 = 36;
// EveryPairOfQuantities reaches the same row from all six pairs. Calculated values show at most 15
// significant digits, as 25 / 3 = 8.33333333333333 does. Given cells keep their text: "5." stays
// "5.", and 10000000000000000 stays written out while the calculated power beside it reads 1E16.
INSTANTIATE_TEST_SUITE_P(
    Calculations, BatchProcessCases,
    testing::Values(
        ProcessCase{"OverviewExample", "12\t\t4\t\n", {"12\t36\t4\t3\t"}, "", 0},
        ProcessCase{"NoInputGivesTheHeaderOnly", "", {}, "", 0},
        ProcessCase{"OnlyEmptyLines", "\n\r\n\n", {}, "", 0},
        ProcessCase{"LastLineWithoutLineFeed", "12\t\t4", {"12\t36\t4\t3\t"}, "", 0},
        ProcessCase{"EveryPairOfQuantities",
                    "12\t\t4\t\n\t36\t4\t\n\t36\t\t3\n12\t36\t\t\n12\t\t\t3\n\t\t4\t3\n",
                    {"12\t36\t4\t3\t", "12\t36\t4\t3\t", "12\t36\t4\t3\t", "12\t36\t4\t3\t",
                     "12\t36\t4\t3\t", "12\t36\t4\t3\t"},
                    "",
                    0},
        ProcessCase{"CarriageReturnsIgnored",
                    "12\t\t4\t\r\n5\t\t3\r\n",
                    {"12\t36\t4\t3\t", "5\t8.33333333333333\t3\t1.66666666666667\t"},
                    "",
                    0},
        ProcessCase{"GivenTextsRecordedAsWritten", "5.\t\t\t2\n", {"5.\t10\t2.5\t2\t"}, "", 0},
        ProcessCase{"HeaderSkipped", kHeader + "\r\n12\t\t4\t\r\n", {"12\t36\t4\t3\t"}, "", 0},
        ProcessCase{"LargeAndSmall",
                    "1\t\t\t10000000000000000\n",
                    {"1\t1E16\t1E-16\t10000000000000000\t"},
                    "",
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// A failing line gives a message and no row, later lines still run, and the status becomes 1.
// Lengths are chosen to hit limits: 1048573 control characters plus "\t\t4" make exactly 1048576
// bytes, so the cell is at fault and not the line. The cell x'1000...' has 3 + 300 + 1 = 304
// characters, and its first 200 are x'1 and 197 zeros. Literals are split after a hex escape where
// the next character would be read as part of it, and the NUL case needs the s suffix, or its text
// would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    FailingLines, BatchProcessCases,
    testing::Values(
        ProcessCase{"NotANumberThenGoesOn",
                    "abc\t\t4\t\n12\t\t4\t\n",
                    {"12\t36\t4\t3\t"},
                    "line 1: 'abc' is not a valid floating point value.\n",
                    1},
        ProcessCase{"ControlCharactersShownEscaped",
                    "\x1b]0;TITLE\x07\x1b[2J\t\t4\n1\r2\t\t4\n",
                    {},
                    "line 1: '\\x1b]0;TITLE\\x07\\x1b[2J' is not a valid floating point value.\n"
                    "line 2: '1\\x0d2' is not a valid floating point value.\n",
                    1},
        // The text "\x0b1" and the control U+000B followed by "1" give different lines.
        ProcessCase{"BackslashTextTellsItselfApartFromAControl",
                    "\\x0b1\t\t4\n\x0b"
                    "1\t\t4\n",
                    {},
                    "line 1: '\\\\x0b1' is not a valid floating point value.\n"
                    "line 2: '\\x0b1' is not a valid floating point value.\n",
                    1},
        ProcessCase{"InvisibleAndBidirectionalCharactersShown",
                    "1\xE2\x80\x8B"
                    "2\t\t4\n\xEF\xBB\xBF"
                    "12\t\t4\n\xE2\x80\xAE"
                    "21\t\t4\n",
                    {},
                    "line 1: '1\\u200b2' is not a valid floating point value.\n"
                    "line 2: '\\ufeff12' is not a valid floating point value.\n"
                    "line 3: '\\u202e21' is not a valid floating point value.\n",
                    1},
        // A long cell is quoted in part, with its length: a line or two, not megabytes.
        ProcessCase{"LongCellQuotedInPart",
                    std::string((1 << 20) - 3, '\x01') + "\t\t4\n",
                    {},
                    "line 1: '" + Repeated("\\x01", 200) +
                        "' (the first 200 of 1048573 characters) is not a valid floating point "
                        "value.\n",
                    1},
        // Characters, not bytes or UTF-16 units: a character beyond the plane stays whole.
        ProcessCase{"LongCellCountsCharacters",
                    Repeated("\xF0\x9F\x98\x80", 201) + "\t\t4\n",
                    {},
                    "line 1: '" + Repeated("\xF0\x9F\x98\x80", 200) +
                        "' (the first 200 of 201 characters) is not a valid floating point "
                        "value.\n",
                    1},
        // A long number given in one field and quoted inside the failing field's text: only the
        // failing field's quote is cut, the number within it stays as the line has it.
        ProcessCase{"LongCellQuotedInsideTheFailingCellStaysWhole",
                    "1" + std::string(300, '0') + "\t\tx'1" + std::string(300, '0') + "'\t\n",
                    {},
                    "line 1: 'x'1" + std::string(197, '0') +
                        "' (the first 200 of 304 characters) is not a valid floating point "
                        "value.\n",
                    1},
        // A number a user might paste whole, with a few digits too many, is quoted whole.
        ProcessCase{"LongNumberQuotedWhole",
                    "86964041.947980237590034269268x1234\t\t4\n",
                    {},
                    "line 1: '86964041.947980237590034269268x1234' is not a valid floating point "
                    "value.\n",
                    1},
        ProcessCase{"CellOfTheLimitQuotedWhole",
                    Repeated("\xF0\x9F\x98\x80", 199) + "x\t\t4\n",
                    {},
                    "line 1: '" + Repeated("\xF0\x9F\x98\x80", 199) +
                        "x' is not a valid floating point value.\n",
                    1},
        ProcessCase{"LoneSeparator",
                    ".\t\t4\n",
                    {},
                    "line 1: '.' is not a valid floating point value.\n",
                    1},
        ProcessCase{"NonAsciiTextEchoed",
                    "1\xC2\xB7"
                    "5\t\t2\n",
                    {},
                    "line 1: '1\xC2\xB7"
                    "5' is not a valid floating point value.\n",
                    1},
        ProcessCase{
            "DivisionByZero", "5\t\t0\t\n", {}, "line 1: Floating point division by zero.\n", 1},
        ProcessCase{"InvalidOperation",
                    "\t16\t-4\t\n",
                    {},
                    "line 1: Invalid floating point operation.\n",
                    1},
        ProcessCase{
            "OverflowOfAGivenValue", "1e400\t\t1\n", {}, "line 1: Floating point overflow.\n", 1},
        ProcessCase{"SecondDerivationFailsThenFieldsCleared",
                    "0\t5\t\t\n12\t\t4\t\n",
                    {"12\t36\t4\t3\t"},
                    "line 1: Floating point division by zero.\n",
                    1},
        ProcessCase{"CountsEmptyLines",
                    "\n\nabc\t\t1\n\n1\t\t0\n",
                    {},
                    "line 3: 'abc' is not a valid floating point value.\n"
                    "line 5: Floating point division by zero.\n",
                    1},
        ProcessCase{"ThreeGiven",
                    "1\t2\t3\t\n",
                    {},
                    "line 1: Exactly two of voltage, power, resistance and current must be "
                    "given, but the line gives 3.\n",
                    1},
        ProcessCase{"OneGiven",
                    "12\n",
                    {},
                    "line 1: Exactly two of voltage, power, resistance and current must be "
                    "given, but the line gives 1.\n",
                    1},
        ProcessCase{"NoneGiven",
                    "\t\t\t\n",
                    {},
                    "line 1: Exactly two of voltage, power, resistance and current must be "
                    "given, but the line gives 0.\n",
                    1},
        ProcessCase{"BlankIsFilled",
                    "12\t \t4\n",
                    {},
                    "line 1: Exactly two of voltage, power, resistance and current must be "
                    "given, but the line gives 3.\n",
                    1},
        ProcessCase{"HeaderLaterIsALine",
                    "12\t\t4\n" + kHeader + "\n",
                    {"12\t36\t4\t3\t"},
                    "line 2: Exactly two of voltage, power, resistance and current must be "
                    "given, but the line gives 4.\n",
                    1},
        ProcessCase{"NulByte",
                    "1\0\t\t2\n12\t\t4\n"s,
                    {"12\t36\t4\t3\t"},
                    "line 1: The line holds a NUL byte.\n",
                    1},
        ProcessCase{"InvalidUtf8",
                    "\xFF\t\t2\n12\t\t4\n",
                    {"12\t36\t4\t3\t"},
                    "line 1: The line is not valid UTF-8.\n",
                    1},
        ProcessCase{"FilledFifthCell",
                    "12\t\t4\t\t7\n",
                    {},
                    "line 1: The line has 5 cells; at most four are allowed, plus an empty "
                    "fifth.\n",
                    1},
        ProcessCase{"OverlongLine",
                    std::string(2 << 20, '1') + "\n12\t\t4\n",
                    {"12\t36\t4\t3\t"},
                    "line 1: The line is longer than 1048576 bytes.\n",
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// The chosen separator holds for reading and writing alike: 2,5 and 2 give the current 2,5 / 2 =
// 1,25 and the power 2,5 * 1,25 = 3,125. The point is then no longer accepted. Both spellings of
// the option are covered, with the value as its own argument and after an equals sign, as is a
// separator that takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    DecimalSeparator, BatchProcessCases,
    testing::Values(
        ProcessCase{
            "Comma", "2,5\t\t2\n", {"2,5\t3,125\t2\t1,25\t"}, "", 0, {"--decimal-separator", ","}},
        ProcessCase{"CommaRejectsPoint",
                    "2.5\t\t2\n",
                    {},
                    "line 1: '2.5' is not a valid floating point value.\n",
                    1,
                    {"--decimal-separator=,"}},
        ProcessCase{"NonAscii",
                    "2\xC2\xB7"
                    "5\t\t2\n",
                    {"2\xC2\xB7"
                     "5\t3\xC2\xB7"
                     "125\t2\t1\xC2\xB7"
                     "25\t"},
                    "",
                    0,
                    {"--decimal-separator", "\xC2\xB7"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A call that must be refused as a whole. The field errStart holds just the beginning of the
// message, because the test itself checks the closing hint that all cases share.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::string errStart;
};

class BatchUsageErrors : public testing::TestWithParam<UsageCase> {};

// The input line is a good one, so empty output shows that the arguments were refused before even
// the header was written. Status 2 keeps this apart from the 1 that failing lines give.
TEST_P(BatchUsageErrors, ExitWithTwoAndNoOutput) {
  const ProcessResult result = RunBatch("12\t\t4\n", GetParam().args);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // The start and the end are compared separately, so a case may leave out the middle of a
  // message, as SeparatorTooLong does.
  EXPECT_TRUE(result.err.starts_with(GetParam().errStart)) << result.err;
  EXPECT_TRUE(result.err.ends_with("Try 'kestrin-batch --help' for more information.\n"))
      << result.err;
}

// Unreadable inputs count as usage errors here, whether the file is absent or is a directory.
// Control characters from arguments must come back escaped: the line feed in the file name is
// expected as \x0a, so that it cannot break the message into two lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchUsageErrors,
    testing::Values(
        UsageCase{"UnknownOption", {"--bogus"}, "kestrin-batch: unknown option '--bogus'\n"},
        UsageCase{"SeparatorMissing",
                  {"--decimal-separator"},
                  "kestrin-batch: option '--decimal-separator' needs a character\n"},
        UsageCase{"SeparatorTooLong",
                  {"--decimal-separator", "ab"},
                  "kestrin-batch: the decimal separator must be one character"},
        UsageCase{"MissingFile",
                  {"/nonexistent/kestrin-input"},
                  "kestrin-batch: cannot read '/nonexistent/kestrin-input': No such file or "
                  "directory\n"},
        UsageCase{"Directory", {"/"}, "kestrin-batch: cannot read '/': Is a directory\n"},
        UsageCase{"SeparatorDigitOfAnotherScript",
                  {"--decimal-separator", "\xD9\xA3"},
                  "kestrin-batch: the decimal separator must not be a digit, a sign, 'e', 'E' or "
                  "a blank, not '\xD9\xA3' (U+0663)\n"},
        UsageCase{"FileNameShownEscaped",
                  {"/nonexistent/a\x1b[2J\nb"},
                  "kestrin-batch: cannot read '/nonexistent/a\\x1b[2J\\x0ab': No such file or "
                  "directory\n"},
        UsageCase{"OptionShownEscaped",
                  {"--\x1b]0;T\x07"},
                  "kestrin-batch: unknown option '--\\x1b]0;T\\x07'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here out is the whole expected text rather than a list of rows: with --rows there is no header
// and CR LF follows each row, so Export would build the wrong shape.
struct RowsCase {
  const char* name;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

class BatchRowsCases : public testing::TestWithParam<RowsCase> {};

// Every case runs with --rows alone. Since each row brings its own line end, the outputs of
// several runs can be joined by plain concatenation, which GnuParallelCuts relies on.
TEST_P(BatchRowsCases, WritesRowsEachEndedWithCarriageReturnLineFeed) {
  const ProcessResult result = RunBatch(GetParam().input, {"--rows"});
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
  EXPECT_EQ(result.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRowsCases,
    testing::Values(RowsCase{"NoInputNoOutput", "", "", "", 0},
                    RowsCase{"TwoRows", "12\t\t4\n5\t\t3",
                             "12\t36\t4\t3\t\r\n5\t8.33333333333333\t3\t1.66666666666667\t\r\n", "",
                             0},
                    // A part may start anywhere in an input: its first line is no start of one.
                    RowsCase{"HeaderAtTheStartIsARow", kHeader + "\r\n12\t\t4\r\n",
                             "12\t36\t4\t3\t\r\n",
                             "line 1: Exactly two of voltage, power, resistance and current must "
                             "be given, but the line gives 4.\n",
                             1},
                    RowsCase{"ByteOrderMarkAtTheStartIsText",
                             "\xEF\xBB\xBF"
                             "12\t\t4\n5\t\t2\n",
                             "5\t12.5\t2\t2.5\t\r\n",
                             "line 1: '\\ufeff12' is not a valid floating point value.\n", 1},
                    RowsCase{"ErrorsNameTheLineOfThisInput", "abc\t\t1\n\n12\t\t4\n1\t\t0\n",
                             "12\t36\t4\t3\t\r\n",
                             "line 1: 'abc' is not a valid floating point value.\n"
                             "line 4: Floating point division by zero.\n",
                             1}),
    [](const auto& info) { return std::string(info.param.name); });

// Help goes to standard output with status 0, unlike the usage errors, which leave that stream
// empty.
TEST(BatchProcess, HelpExplainsAndSucceeds) {
  const ProcessResult result = RunBatch("", {"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(
      result.out.starts_with("Usage: kestrin-batch [--decimal-separator C] [--rows] [FILE]..."));
  // Looks for key words and not for whole sentences, so the help can be reworded without touching
  // the test as long as each topic is still mentioned.
  for (const char* topic :
       {"--decimal-separator", "--rows", "parallel --pipe", "Exit status", "line N: ", "CR LF"}) {
    EXPECT_NE(result.out.find(topic), std::string::npos) << topic;
  }
}

// --version names the program and the project's version, wherever it stands, and reads nothing;
// --help wins when both are given.
TEST(BatchProcess, VersionTellsNameAndVersion) {
  // The file does not exist and stands before the option. Status 0 and an empty error stream
  // therefore show that the arguments were all looked at before any input was opened.
  const ProcessResult result = RunBatch("12\t\t4\n", {"/nonexistent/kestrin-input", "--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Adjacent literals are joined by the compiler, so KESTRIN_PROJECT_VERSION must be defined as a
  // string literal.
  EXPECT_EQ(result.out, "kestrin-batch " KESTRIN_PROJECT_VERSION "\n");

  // With --version first, the order of the arguments cannot be what makes the help win.
  const ProcessResult both = RunBatch("", {"--version", "--help"});
  EXPECT_EQ(both.status, 0);
  EXPECT_TRUE(both.out.starts_with("Usage: kestrin-batch ")) << both.out;
  EXPECT_NE(both.out.find("--version"), std::string::npos);
}

// Owns a directory for the lifetime of the object and removes it with all its contents. The name
// comes from the process ID, which separates test processes running side by side. Two objects
// alive in one process would share the directory, and the first to go would take the other's files
// along, so keep one at a time.
class TempFiles {
 public:
  TempFiles() {
    dir_ = std::filesystem::temp_directory_path() /
           ("kestrin-batch-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~TempFiles() { std::filesystem::remove_all(dir_); }

  // Only builds the path and creates nothing. An empty name gives the directory itself with a
  // closing slash, which RunIn uses for LOCPATH.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Binary mode keeps CR LF and other bytes as given, and a file of the same name is replaced. The
  // stream is a temporary that closes at the end of its statement, so the bytes have been handed
  // to the system before a child process is given the path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

 private:
  std::filesystem::path dir_;
};

// Locales whose decimal point would break the rows: TAB adds a column, LF a line, a digit or
// 'e' writes numbers that read back as others. Built once, in a directory of their own.
class LocaleSeparators : public testing::Test {
 protected:
  // One locale to build: its name serves for the definition file, for the compiled locale and for
  // LC_ALL.
  struct Refused {
    const char* locale;
    const char* codePoint;  // the decimal point, as localedef names it
  };
  // Both the setup and the refusal test loop over this table, so a new entry is built and tested
  // without further code. GiveWayToTheOption asks for "e" by name and needs that entry to stay.
  static constexpr Refused kRefused[] = {
      {"tab", "U0009"}, {"lf", "U000A"}, {"digit", "U0035"}, {"e", "U0065"}};

  // GoogleTest calls this once before the first test of the suite, so the slow localedef runs are
  // not repeated for each test.
  static void SetUpTestSuite() {
    dir_ = new TempFiles();
    std::string script;
    for (const Refused& r : kRefused) {
      // Just the decimal point differs from one locale to the next. Character classes and
      // collation are copied from POSIX, and digit grouping is switched off.
      const std::string source = dir_->Write(
          std::string(r.locale) + ".def",
          "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\nLC_COLLATE\ncopy \"POSIX\"\nEND LC_COLLATE\n"
          "LC_NUMERIC\ndecimal_point \"<" +
              std::string(r.codePoint) + ">\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
      // Warnings for the categories left out make the status 1; the locale is written anyway.
      script += "localedef -c -f UTF-8 -i '" + source + "' '" + dir_->Path(r.locale) +
                ".utf8' >/dev/null 2>&1 & ";
    }
    // Each localedef command ends in "&" and so runs in the background, all of them at once. The
    // closing "wait" holds the shell until the last one is done; without it a test could start
    // before its locale exists. The status is not looked at, for the reason given in the loop
    // above.
    RunProcess("/bin/sh", {"-c", script + "wait"}, "");
    // glibc keeps the LOCPATH it splits up for the life of the process, which LeakSanitizer
    // would report as the program's own leak.
    dir_->Write("lsan.supp", "leak:__argz_add_sep\n");
  }
  // Deleting the object removes the directory, so this must come after the last RunIn of the
  // suite.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // Takes the place of RunBatch here, since kEnv would set another LC_ALL. LOCPATH sends glibc to
  // the directory built in the setup. The locale is asked for as "tab.UTF-8" while its directory
  // is "tab.utf8": glibc normalizes the codeset name when it looks for the files.
  static ProcessResult RunIn(const char* locale, std::string_view input,
                             const std::vector<std::string>& args = {}) {
    return RunProcess(kProgram, args, input,
                      {"LOCPATH=" + dir_->Path(""), "LC_ALL=" + std::string(locale) + ".UTF-8",
                       "LSAN_OPTIONS=suppressions=" + dir_->Path("lsan.supp")});
  }

  // Shared by all tests of the suite and valid from SetUpTestSuite to TearDownTestSuite. It is a
  // pointer so that both moments can be chosen.
  static TempFiles* dir_;
};

TempFiles* LocaleSeparators::dir_ = nullptr;

// The check has to come before the header, which is why the output must be empty and not merely
// without rows. Status 2 puts an unusable locale among the usage errors.
TEST_F(LocaleSeparators, AreRefusedBeforeAnyOutput) {
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.locale);
    // The second line has a fraction written with a point, but neither line may be reached: the
    // expected message speaks of the locale and not of a line.
    const ProcessResult result = RunIn(r.locale, "12\t\t4\n1.5\t\t4\n");
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(
        "kestrin-batch: the locale (LC_NUMERIC) gives a decimal separator that cannot be used: "
        "the decimal separator must not be "))
        << result.err;
    // The part between the two checks, which says what is wrong with the separator, is left open
    // because it may differ between the locales.
    EXPECT_NE(result.err.find("; give one with --decimal-separator\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.status, 2);
  }
}

// The same "e" locale is refused in the test above, so success here is due to the option alone.
// The row follows from 1,5 / 4 = 0,375 and 1,5 * 0,375 = 0,5625.
TEST_F(LocaleSeparators, GiveWayToTheOption) {
  const ProcessResult result = RunIn("e", "1,5\t\t4\n", {"--decimal-separator", ","});
  EXPECT_EQ(result.out, Export({"1,5\t0,5625\t4\t0,375\t"}));
  EXPECT_EQ(result.status, 0);
}

TEST(BatchProcess, LongLastLineWithoutLineFeedKeepsItsText) {
  // Long enough that the reader's buffer is compacted by the read that meets the end of input.
  const std::string volts = "1234567" + std::string((1 << 20) - 19, ' ');
  // The blanks pad both cells so that the last line has 1048564 + 2 + 10 = 1048576 bytes, the
  // longest line allowed. They are part of the given texts and must come back unchanged in the
  // row.
  const std::string ohms = "4" + std::string(9, ' ');
  const ProcessResult result = RunBatch("2\t\t1\n" + volts + "\t\t" + ohms);
  // The calculated cells come from the numbers without their blanks: 1234567 / 4 = 308641.75, and
  // 1234567 * 308641.75 = 381038919372.25.
  const std::string lastRow = volts + "\t381038919372.25\t" + ohms + "\t308641.75\t";
  // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing a megabyte twice. The offset 12
  // skips the first row, which has 8 bytes, and the CR LF before and after it, so the message
  // shows the start of the long row.
  EXPECT_TRUE(result.out == Export({"2\t4\t1\t2\t", lastRow}))
      << "the last row starts with '" << result.out.substr(kHeader.size() + 12, 20) << "'";
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST(BatchProcess, LineLimitCountsTheContentWithLineFeedOrCarriageReturnLineFeed) {
  // "12", blanks and "\t\t4": a line of exactly the limit, and one byte more.
  constexpr std::size_t kLimit = std::size_t{1} << 20;
  for (const std::string ending : {"\n", "\r\n"}) {
    SCOPED_TRACE(ending == "\n" ? "LF" : "CR LF");
    // The line ending is added after the length is set, so the same two lengths must pass and fail
    // with LF and with CR LF.
    for (const std::size_t length : {kLimit, kLimit + 1}) {
      // The other 5 bytes are "12" and "\t\t4", which makes the line exactly as long as asked.
      const std::string volts = "12" + std::string(length - 5, ' ');
      const ProcessResult result = RunBatch(volts + "\t\t4" + ending + "5\t\t3" + ending);
      const std::vector<std::string> rows = {volts + "\t36\t4\t3\t",
                                             "5\t8.33333333333333\t3\t1.66666666666667\t"};
      if (length == kLimit) {
        EXPECT_TRUE(result.out == Export(rows)) << "the line of the limit was not recorded";
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
      } else {
        // The line that is one byte too long is dropped whole, and the reader must find its end
        // again for the short line after it to be recorded.
        EXPECT_EQ(result.out, Export({rows[1]}));
        EXPECT_EQ(result.err, "line 1: The line is longer than 1048576 bytes.\n");
        EXPECT_EQ(result.status, 1);
      }
    }
  }
}

// Three inputs are read as one sequence, and "-" puts standard input between the two files.
TEST(BatchProcess, ReadsFilesInOrderWithStandardInputAsDash) {
  TempFiles files;
  // Each input may start with a header (after a byte order mark); a last line without LF does not
  // run into the next file.
  const std::string a = files.Write("a.tsv", kHeader + "\r\n12\t\t4\t\r\nabc\t\t1");
  const std::string b = files.Write("b.tsv", "\xEF\xBB\xBF" + kHeader + "\n5\t\t0\n");
  // The piped line gives power and resistance: the current is the root of 36 / 4, which is 3, and
  // the voltage is 3 * 4 = 12, so both rows look the same.
  const ProcessResult result = RunBatch("\t36\t4\t\n", {a, "-", b});
  EXPECT_EQ(result.out, Export({"12\t36\t4\t3\t", "12\t36\t4\t3\t"}));
  // Lines are counted over all inputs as they come in.
  EXPECT_EQ(result.err,
            "line 3: 'abc' is not a valid floating point value.\n"
            "line 6: Floating point division by zero.\n");
  EXPECT_EQ(result.status, 1);
}

// The first step of the README's pipeline: a byte order mark and a header at the very start of
// the input go before the input is cut into parts.
const std::string kStripStart =
    "sed '1s/^\\xEF\\xBB\\xBF//;1{/^Volts\\tWatts\\tOhms\\tAmperes\\t\\?\\r\\?$/d}'";

// One way to cut the input. The number of lines belongs to the case because it decides how many
// processes are started.
struct Cut {
  const char* name;
  const char* options;  // how parallel cuts the input
  int lines;            // few where each part costs a process of its own
};

class GnuParallelCuts : public testing::TestWithParam<Cut> {};

// However GNU parallel cuts the input, the parts joined give one run's output; a byte order mark
// or a header at the start of a part is no start of input.
TEST_P(GnuParallelCuts, PartsJoinIntoTheOutputOfOneRun) {
  // A mixed input: header and byte order mark at its start and later on, CR LF and LF, empty and
  // failing lines, short and fifteen-digit results, a last line without LF.
  std::string input = "\xEF\xBB\xBF" + kHeader + "\r\n";
  // The kind of line depends on i % 7 and its values on other remainders, so the mix is varied yet
  // the same on every run. No random numbers are involved, and a failure can be repeated.
  for (int i = 0; i < GetParam().lines; ++i) {
    const std::string n = std::to_string(i % 97 + 1);
    switch (i % 7) {
      // The resistance is 0 whenever i is also a multiple of 13, as for i = 0 and 91, which adds
      // divisions by zero to the good rows.
      case 0:
        input += n + "\t\t" + std::to_string(i % 13) + "\r\n";
        break;
      // For i = 15 this is an empty line, for i = 1 a header. Such a header stands after the first
      // row, so it must fail as a line with four values, even when a cut puts it at the start of a
      // part.
      case 1:
        input += i % 3 == 0 ? "\n" : kHeader + "\r\n";
        break;
      // Dividing by 3 gives long results: 3.5 / 3 for i = 2 uses all fifteen digits.
      case 2:
        input += "\t" + n + ".5\t\t3\n";
        break;
      case 3:
        input += n + "x\t\t1\n";
        break;
      // A byte order mark past the start of the input is text, so the number behind it must be
      // refused both in one run and at the start of a part.
      case 4:
        input += "\xEF\xBB\xBF" + n + "\t\t2\n";
        break;
      // Covers the remainders 5 and 6. The current ends in .25 and so is never zero, which means
      // that these lines all give a row.
      default:
        input += n + "\t\t\t" + std::to_string(i % 11) + ".25\n";
        break;
    }
  }
  input += "5\t\t3";
  TempFiles files;
  const std::string path = files.Write("input.tsv", input);
  // The result of one ordinary run, with header and without --rows, is the measure for the joined
  // parts.
  const ProcessResult single = RunBatch(input);
  // Makes sure that the input does hold failing lines; otherwise the comparison of the error
  // counts would prove nothing. For i = 0 the line is already a division by zero.
  ASSERT_EQ(single.status, 1);

  // The pipeline the README shows, cut into many small parts.
  const std::string pipeline =
      "{ printf 'Volts\\tWatts\\tOhms\\tAmperes\\t\\r\\n'; " + kStripStart + " <'" + path +
      "' | parallel --will-cite --pipe --keep-order " + GetParam().options + " -j 2 '" + kProgram +
      "' --rows; } | head -c -2";
  // printf writes the header with CR LF, sed drops the mark and the header from the input, and the
  // parts add rows that each end in CR LF. "head -c -2" then cuts the last CR LF, which one run
  // does not write. The option --keep-order is needed because two jobs run at a time and may
  // finish out of turn. The status is not compared, as a pipeline reports the one of its last
  // command.
  const ProcessResult joined = RunProcess("/bin/sh", {"-c", pipeline}, "", kEnv);
  EXPECT_TRUE(joined.out == single.out)
      << "the joined output has " << joined.out.size() << " bytes, one run " << single.out.size();
  // Every failing line is reported once, by the part that holds it.
  const auto errorLines = [](const std::string& err) {
    // Counts messages instead of comparing them, because each part numbers its lines from 1 and
    // the texts therefore differ from those of one run.
    return std::count(err.begin(), err.end(), '\n');
  };
  EXPECT_EQ(errorLines(joined.err), errorLines(single.err)) << joined.err;
}

// Blocks of 300 bytes put many lines in a part. With -N 1 each of the 14 generated lines, two
// rounds of the seven kinds, and the closing line gets its own process, 15 in all. With -N 5 the
// 41 lines make nine parts, the last of them with a single line.
INSTANTIATE_TEST_SUITE_P(Cuts, GnuParallelCuts,
                         testing::Values(Cut{"SmallBlocks", "--block 300", 150},
                                         Cut{"EveryLineAlone", "-N 1", 14},
                                         Cut{"FiveLinesEach", "-N 5", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchProcess, ExportFedBackIn) {
  // The header is skipped; a full row holds four texts, which the window would not calculate
  // either, while a row reduced to its two given values gives the same row again.
  const ProcessResult first = RunBatch("12\t\t4\t\n5\t\t3\t\n");
  ASSERT_EQ(first.status, 0);
  const ProcessResult again = RunBatch(first.out);
  EXPECT_EQ(again.out, kHeader);
  EXPECT_EQ(again.err,
            "line 2: Exactly two of voltage, power, resistance and current must be given, but "
            "the line gives 4.\n"
            "line 3: Exactly two of voltage, power, resistance and current must be given, but "
            "the line gives 4.\n");
  EXPECT_EQ(again.status, 1);

  // Each line keeps its four TABs and so has five cells, of which the fifth is empty and allowed.
  // Removing just the calculated values is thus enough to make a row usable as input.
  const ProcessResult reduced = RunBatch(kHeader + "\r\n12\t\t4\t\t\r\n5\t\t3\t\t");
  EXPECT_EQ(reduced.out, first.out);
  EXPECT_EQ(reduced.status, 0);
}

// Uses ChildProcess directly, since RunProcess would close the input before any output could be
// checked. If a result were held back until the end of input, the waits would run into their time
// limit and the comparisons would fail.
TEST(BatchProcess, StreamsEachResultWhileInputIsOpen) {
  ChildProcess child(kProgram, {}, kEnv);
  EXPECT_EQ(child.WaitForOutput(kHeader), kHeader) << "the header comes before any input";
  child.Write("12\t\t4\n");
  // The suffix has no CR LF, because that is written only in front of the next row.
  EXPECT_EQ(child.WaitForOutput("12\t36\t4\t3\t"), Export({"12\t36\t4\t3\t"}));
  // A failing line adds nothing to standard output that could be waited for, so a good line goes
  // with it. Its row shows that the failing one has been dealt with.
  child.Write("5\t\t0\n\t\t1\t1\n");
  EXPECT_EQ(child.WaitForOutput("1\t1\t1\t1\t"), Export({"12\t36\t4\t3\t", "1\t1\t1\t1\t"}));
  // WaitForOutput returns standard output alone; the messages and the status become available
  // here.
  const ProcessResult result = child.Finish();
  EXPECT_EQ(result.out, Export({"12\t36\t4\t3\t", "1\t1\t1\t1\t"}));
  EXPECT_EQ(result.err, "line 2: Floating point division by zero.\n");
  EXPECT_EQ(result.status, 1);
}

TEST(BatchProcess, ManyLinesComeOutInOrder) {
  // Enough output to pass through the buffers many times.
  std::string input;
  std::vector<std::string> rows;
  // With a resistance of 1 the current equals the voltage and the power is its square, so the rows
  // are easily foretold: the last one, for 29999, has the power 899940001. Every thousandth line
  // divides by zero instead, which makes 30 messages and 29970 rows.
  for (int u = 1; u <= 30000; ++u) {
    input += std::to_string(u) + "\t\t" + (u % 1000 == 0 ? "0" : "1") + "\n";
    if (u % 1000 != 0) {
      const std::string text = std::to_string(u);
      rows.push_back(text + "\t" + std::to_string(static_cast<long long>(u) * u) + "\t1\t" + text +
                     "\t");
    }
  }
  const ProcessResult result = RunBatch(input);
  // Reports just the size on failure, as the two texts would be far too long to print.
  EXPECT_TRUE(result.out == Export(rows)) << "output differs; size " << result.out.size();
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 30);
  EXPECT_TRUE(result.err.starts_with("line 1000: Floating point division by zero.\n"));
  EXPECT_EQ(result.status, 1);
}

// Writing to /dev/full fails with "No space left on device", which stands in for a full disk. The
// input is a good line, so the status 1 can come only from the write.
TEST(BatchProcess, AFailedWriteIsNotASuccessAndIsTold) {
  // The calculation's output, and the help and version, which are written apart.
  for (const char* option : {"-", "--help", "--version"}) {
    // After -c and its script, the shell takes the next arguments as $0 and $1, so the path and
    // the option need no quoting of their own. With exec the program replaces the shell, and the
    // status is its own.
    const ProcessResult result = RunProcess(
        "/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", kProgram, option}, "12\t\t4\n", kEnv);
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_EQ(result.err, "kestrin-batch: cannot write the output: No space left on device\n")
        << option;
  }
}

// Both redirections leave a standard input that cannot be read: "<&-" closes it, and "0>/dev/null"
// opens it for writing only. The message must tell the two apart.
TEST(BatchProcess, AStandardInputThatCannotBeReadIsNamedInWords) {
  struct Case {
    const char* redirect;
    const char* reason;
  };
  for (const Case c : {Case{"<&-", "not open (no input was given)"},
                       Case{"0>/dev/null", "not open for reading"}}) {
    // The redirection is put into the script's text, outside the quotes, because the shell would
    // not recognise it in an argument.
    const ProcessResult result =
        RunProcess("/bin/sh", {"-c", std::string("exec \"$0\" ") + c.redirect, kProgram}, "", kEnv);
    EXPECT_EQ(result.status, 1) << c.redirect;
    // The header is still expected: the trouble shows at the first read, after the output has
    // begun. That is also why the status is 1 and not the 2 of a refused call.
    EXPECT_EQ(result.out, kHeader) << c.redirect;
    EXPECT_EQ(result.err, std::string("kestrin-batch: standard input: ") + c.reason + "\n");
  }
}

}  // namespace
