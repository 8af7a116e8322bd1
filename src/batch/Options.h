#pragma once
// The command line of kestrin-batch.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

struct Options {
  bool help = false;
  bool version = false;
  // Rows only: no header line, CR LF after every row, so that the outputs of parts of an input
  // concatenate into the rows of the whole.
  bool rows = false;
  // Replaces the locale's decimal separator when given.
  std::optional<char16_t> decimalSeparator;
  // Input files in order; empty means standard input. "-" names standard input.
  std::vector<std::string> files;
  // Set when the command line is wrong: what to tell the user.
  std::string usageError;
};

// Why c cannot be the decimal separator (a digit, sign, 'e', blank, control or invisible
// character, in any script); empty when it can. The locale's separator is held to it as well.
std::string SeparatorProblem(char16_t c);

// The arguments after the program name.
Options ParseOptions(std::span<const std::string_view> args);

// The text of --help.
std::string_view HelpText();

// The text of --version: the program's name and version, one line.
std::string_view VersionText();

}  // namespace batch
