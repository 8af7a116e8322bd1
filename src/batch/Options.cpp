/*
 * Turns the command's arguments into Options and supplies the help and version texts. ParseOptions
 * goes through the arguments once, left to right, and stops at the first mistake, which it reports
 * in usageError instead of throwing. What was set before the mistake stays set, so the caller must
 * look at usageError before anything else. Help and version requests only set flags, so a bad
 * argument after them is still a usage error. The texts are string literals, so the views of them
 * stay valid for the whole run.
 */
#include "batch/Options.h"

#include "core/SeparatorRule.h"
#include "core/Utf.h"

namespace batch {
namespace {

// Serves the exact match, the "=" form and the offset of the value; the error message and both
// help texts spell the name out themselves.
constexpr std::string_view kSeparatorOption = "--decimal-separator";

// One character given in UTF-8 that is an acceptable separator; an empty message when it is.
std::string CheckSeparator(std::string_view value, char16_t& separator) {
  // Holds the argument's bytes as given, so the message must be escaped before it is shown, as
  // UsageError in Main.cpp does.
  const std::string quoted = "'" + std::string(value) + "'";
  const std::optional<std::u16string> text = rtl::FromUtf8(value);
  if (!text) {
    return "the decimal separator " + quoted + " is not valid UTF-8";
  }
  std::string problem = rtl::SeparatorProblem(*text);
  if (problem.empty()) {
    // Taking the first unit relies on SeparatorProblem accepting nothing but a text of one UTF-16
    // unit. After a problem, separator keeps the caller's value.
    separator = (*text)[0];
  }
  return problem;
}

// The help in Windows words: the regional settings, cmd, CR LF between lines.
std::string_view WindowsHelpText() {
  // Adjacent literals join into one, so a help line ends only at \r\n, not where the source
  // breaks. The limits and exit codes quoted here repeat LineReader's default of 1 << 20 bytes,
  // LineSplitter's cell rule and the constants in Main.h, and must change together with them and
  // with the other help text.
  return "Usage: kestrin-batch [--decimal-separator C] [--rows] [FILE]...\r\n"
         "Calculates with Kestrin's logic, without a window: for each line of input it fills in\r\n"
         "the four entry fields, clicks \"Calculate\" and records the result, then prints the "
         "result\r\n"
         "list exactly as \"Copy to Clipboard\" would copy it.\r\n"
         "\r\n"
         "Input: UTF-8 lines from the FILEs in order, or from standard input when there is none\r\n"
         "(\"-\" also names standard input, NUL is an empty input). In a console, Ctrl+Z then "
         "Enter\r\n"
         "ends the input. Each line holds the texts of the four fields in this order, separated\r\n"
         "by TABs: voltage, power, resistance, current. Exactly two of them must be filled;\r\n"
         "missing cells at the end are empty. A CR before the LF and an empty fifth cell are\r\n"
         "ignored, empty lines are skipped, and the header line of an export is skipped where "
         "it\r\n"
         "starts an input, as is a UTF-8 byte order mark there.\r\n"
         "\r\n"
         "Output: the header line \"Volts<TAB>Watts<TAB>Ohms<TAB>Amperes<TAB>\", then one line "
         "per\r\n"
         "result with the four texts, each followed by a TAB; CR LF between lines, none after "
         "the\r\n"
         "last. Results are written while input still comes in.\r\n"
         "\r\n"
         "With --rows there is no header line and every row ends with CR LF, so that the "
         "outputs\r\n"
         "of parts of an input processed apart join into exactly the rows of one run; error\r\n"
         "lines then count the lines of each part.\r\n"
         "\r\n"
         "Errors: a line that cannot be calculated writes \"line N: \" and the message the "
         "window\r\n"
         "would show to standard error and is not recorded; lines are counted from 1 over all\r\n"
         "inputs, empty ones included. Lines longer than 1 MiB, lines with NUL bytes, invalid\r\n"
         "UTF-8 or more than four cells (besides an empty fifth) are such lines too. In error\r\n"
         "lines a character that would not show or would act on the console is written as\r\n"
         "<U+HHHH> in a file name, as \\uHHHH in a line's text.\r\n"
         "\r\n"
         "Options:\r\n"
         "  --decimal-separator C  read and write numbers with the character C as the decimal\r\n"
         "                         separator instead of the one of the regional settings; not\r\n"
         "                         a digit, sign, 'e', 'E', blank, control, format or other\r\n"
         "                         invisible character, of any script\r\n"
         "  --rows                 write the rows only, each ending with CR LF\r\n"
         "  -h, --help, /?         show this text and exit\r\n"
         "      --version          show the program's name and version and exit\r\n"
         "\r\n"
         "Exit status: 0 when every line was calculated, 1 when some line failed, an input "
         "could\r\n"
         "not be read or the output could not be written, 2 for a usage error (regional "
         "settings\r\n"
         "whose decimal separator the option would refuse are one too).\r\n"
         "\r\n"
         "Examples (cmd):\r\n"
         "  kestrin-batch measurements.tsv > results.tsv\r\n"
         "  type measurements.tsv | kestrin-batch --decimal-separator , --rows >> results.tsv\r\n";
}

}  // namespace

// args must start after the program's name, as Run passes it, or that name would be taken for an
// input file. An empty list gives default Options, to which Run adds "-".
Options ParseOptions(std::span<const std::string_view> args, bool windows) {
  Options options;
  // Set by "--" and not cleared again, so in "-- --rows" the second argument is a file name.
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Files are sorted out before the options because of two exceptions: "-" starts with a dash
    // but is an input, and "/?" has no dash but is an option on Windows; elsewhere it is a file
    // name. An empty argument also ends up here, as a file with an empty name.
    if (optionsEnded || arg == "-" || (!arg.starts_with("-") && !(windows && arg == "/?"))) {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h" || (windows && arg == "/?")) {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--rows") {
      options.rows = true;
    } else if (arg == kSeparatorOption || arg.starts_with(std::string(kSeparatorOption) + "=")) {
      std::string_view value;
      if (arg.size() > kSeparatorOption.size()) {
        // The condition above lets a longer argument through only with "=" after the name, so one
        // more is skipped: "--decimal-separator=," leaves ",". With nothing after "=" the value is
        // empty and goes to the check; the next argument is not used for it.
        value = arg.substr(kSeparatorOption.size() + 1);
      } else if (i + 1 < args.size()) {
        // Takes the next argument whatever it looks like and moves the loop past it: in
        // "--decimal-separator --rows", "--rows" is checked as a separator and is not seen as an
        // option.
        value = args[++i];
      } else {
        options.usageError = "option '--decimal-separator' needs a character";
        return options;
      }
      // This start value does not reach options: separator is copied only after CheckSeparator has
      // accepted the text and set it.
      char16_t separator = u'.';
      options.usageError = CheckSeparator(value, separator);
      if (!options.usageError.empty()) {
        return options;
      }
      // When the option is repeated, the last one counts. Without the option the field stays
      // unset, which tells Run to use the system's separator.
      options.decimalSeparator = separator;
    } else {
      // Arguments are compared whole, so short options cannot be combined: "-hx" is refused here.
      options.usageError = "unknown option '" + std::string(arg) + "'";
      return options;
    }
  }
  return options;
}

std::string_view HelpText(bool windows) {
  if (windows) {
    return WindowsHelpText();
  }
  // In a raw string, backslashes and line breaks stand for themselves, so the \t and \xEF of the
  // examples are shown as the user has to type them. The text starts right after the opening
  // parenthesis to avoid an empty first line, and it must not contain a closing parenthesis
  // followed directly by a double quote, which would end the literal.
  return R"(Usage: kestrin-batch [--decimal-separator C] [--rows] [FILE]...
Calculates with Kestrin's logic, without a window: for each line of input it fills in
the four entry fields, clicks "Calculate" and records the result, then prints the result
list exactly as "Copy to Clipboard" would copy it.

Input: UTF-8 lines from the FILEs in order, or from standard input when there is none
("-" also names standard input). Each line holds the texts of the four fields in this
order, separated by TABs: voltage, power, resistance, current. Exactly two of them must
be filled; missing cells at the end are empty. A CR before the LF and an empty fifth
cell are ignored, empty lines are skipped, and the header line of an export is skipped
where it starts an input, as is a UTF-8 byte order mark there.

Output: the header line "Volts<TAB>Watts<TAB>Ohms<TAB>Amperes<TAB>", then one line per
result with the four texts, each followed by a TAB; CR LF between lines, none after the
last. Results are written while input still comes in.

With --rows there is no header line and every row ends with CR LF, so that the outputs
of parts of an input processed apart (by GNU parallel --pipe, for instance) join into
exactly the rows of one run; error lines then count the lines of each part. A part may
start anywhere, so with --rows no line counts as the start of an input: remove a header
or byte order mark from the input's first line before cutting it (sed, below).

Errors: a line that cannot be calculated writes "line N: " and the message the window
would show to standard error and is not recorded; lines are counted from 1 over all
inputs, empty ones included. Lines longer than 1 MiB, lines with NUL bytes, invalid
UTF-8 or more than four cells (besides an empty fifth) are such lines too.

Options:
  --decimal-separator C  read and write numbers with the character C as the decimal
                         separator instead of the one of the locale (LC_NUMERIC); not
                         a digit, sign, 'e', 'E', blank, control, format or other
                         invisible character, of any script
  --rows                 write the rows only, each ending with CR LF
  -h, --help             show this text and exit
      --version          show the program's name and version and exit

Exit status: 0 when every line was calculated, 1 when some line failed, an input could
not be read or the output could not be written, 2 for a usage error (a locale whose
decimal separator the option would refuse is one too).

Example:
  printf '12\t\t4\t\n' | kestrin-batch
  { printf 'Volts\tWatts\tOhms\tAmperes\t\r\n'
    sed '1s/^\xEF\xBB\xBF//;1{/^Volts\tWatts\tOhms\tAmperes\t\?\r\?$/d}' <input.tsv |
      parallel --pipe --keep-order kestrin-batch --rows; } | head -c -2
)";
}

// KESTRIN_VERSION must be defined as a quoted string, because it is joined to the literals beside
// it. The LF belongs to the text, since Run writes it out as it is.
std::string_view VersionText() {
  // The project version, handed over by the build.
  return "kestrin-batch " KESTRIN_VERSION "\n";
}

}  // namespace batch
