#include "batch/Options.h"

#include "batch/RefusedSeparators.h"
#include "core/Utf.h"

namespace batch {
namespace {

constexpr std::string_view kSeparatorOption = "--decimal-separator";

std::string CodePoint(char16_t c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) {
    text += kHex[(c >> shift) & 0xF];
  }
  return text;
}

// One character given in UTF-8 that is an acceptable separator; an empty message when it is.
std::string CheckSeparator(std::string_view value, char16_t& separator) {
  const std::string quoted = "'" + std::string(value) + "'";
  const std::optional<std::u16string> text = rtl::FromUtf8(value);
  if (!text) {
    return "the decimal separator " + quoted + " is not valid UTF-8";
  }
  if (text->size() != 1) {
    return "the decimal separator must be one character (from the Basic Multilingual Plane), not " +
           quoted;
  }
  std::string problem = SeparatorProblem((*text)[0]);
  if (problem.empty()) {
    separator = (*text)[0];
  }
  return problem;
}

}  // namespace

// One character that fits the number settings and cannot be confused with the line format or
// with the other parts of a number text, in any script.
std::string SeparatorProblem(char16_t c) {
  const std::string quoted = "'" + rtl::ToUtf8(std::u16string_view(&c, 1)) + "'";
  const std::string named = c < 0x80 ? quoted : quoted + " (" + CodePoint(c) + ")";
  switch (RefusalOf(c)) {
    case SeparatorRefusal::kControl:
      return "the decimal separator must not be a control character";
    case SeparatorRefusal::kInvisible:
      // Quoting it would show nothing: name it by its code point.
      return "the decimal separator must not be an invisible or format character, a combining "
             "mark or unassigned, not " +
             CodePoint(c);
    case SeparatorRefusal::kDigit:
    case SeparatorRefusal::kSign:
    case SeparatorRefusal::kBlank:
      return "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not " + named;
    case SeparatorRefusal::kNone:
      break;
  }
  if (c == u'e' || c == u'E') {
    return "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not " + named;
  }
  return {};
}

Options ParseOptions(std::span<const std::string_view> args) {
  Options options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--rows") {
      options.rows = true;
    } else if (arg == kSeparatorOption || arg.starts_with(std::string(kSeparatorOption) + "=")) {
      std::string_view value;
      if (arg.size() > kSeparatorOption.size()) {
        value = arg.substr(kSeparatorOption.size() + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        options.usageError = "option '--decimal-separator' needs a character";
        return options;
      }
      char16_t separator = u'.';
      options.usageError = CheckSeparator(value, separator);
      if (!options.usageError.empty()) {
        return options;
      }
      options.decimalSeparator = separator;
    } else {
      options.usageError = "unknown option '" + std::string(arg) + "'";
      return options;
    }
  }
  return options;
}

std::string_view HelpText() {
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

std::string_view VersionText() {
  // The project version, handed over by the build.
  return "kestrin-batch " KESTRIN_VERSION "\n";
}

}  // namespace batch
