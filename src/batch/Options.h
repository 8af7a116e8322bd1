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

// The arguments after the program name. On Windows "/?" asks for the help too.
Options ParseOptions(std::span<const std::string_view> args, bool windows = false);

// The text of --help; on Windows in its words (the regional settings, cmd) with CR LF.
std::string_view HelpText(bool windows = false);

// The text of --version: the program's name and version, one line.
std::string_view VersionText();

}  // namespace batch
