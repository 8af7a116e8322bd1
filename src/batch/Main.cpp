#include "batch/Main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FdSource.h"
#include "batch/Options.h"
#include "batch/OutputBuffer.h"
#include "core/EscapedText.h"
#include "core/FormatSettings.h"
#include "core/Utf.h"

namespace batch {
namespace {

constexpr std::string_view kProgram = "kestrin-batch";

int UsageError(std::string_view text) {
  // The message quotes arguments, which may hold anything.
  const std::string message = rtl::EscapeControls(text);
  std::fprintf(stderr, "%.*s: %.*s\nTry '%.*s --help' for more information.\n",
               static_cast<int>(kProgram.size()), kProgram.data(), static_cast<int>(message.size()),
               message.data(), static_cast<int>(kProgram.size()), kProgram.data());
  return kExitUsage;
}

bool IsStandardInput(const std::string& name) {
  return name == "-";
}

int Run(int argc, char** argv, const rtl::TFormatSettings& userSettings) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options = ParseOptions(args);
  if (!options.usageError.empty())
    return UsageError(options.usageError);
  if (options.help || options.version) {
    const std::string_view text = options.help ? HelpText() : VersionText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitSuccess : kExitLineFailed;
  }
  if (options.files.empty())
    options.files.emplace_back("-");

  // A missing or unreadable file is a mistake in the command: say so before any output.
  for (const std::string& name : options.files) {
    if (IsStandardInput(name))
      continue;
    if (const std::error_code error = FdSource::CheckReadable(name))
      return UsageError("cannot read '" + name + "': " + error.message());
  }

  // The same number settings as the window: the user's locale, unless the command overrides it.
  rtl::FormatSettings = userSettings;
  if (options.decimalSeparator) {
    rtl::FormatSettings.DecimalSeparator = *options.decimalSeparator;
  } else if (const std::string problem = SeparatorProblem(rtl::FormatSettings.DecimalSeparator);
             !problem.empty()) {
    // A TAB would add a column, an 'e' or a digit would write numbers that read back wrong.
    return UsageError("the locale (LC_NUMERIC) gives a decimal separator that cannot be used: " +
                      problem + "; give one with --decimal-separator");
  }

  OutputBuffer out(stdout);
  OutputBuffer errors(stderr);
  const std::u16string path = rtl::FromUtf8Lossy(argc > 0 ? argv[0] : kProgram);
  BatchRun run(path, out, errors, options.rows ? OutputForm::kRows : OutputForm::kExport);
  for (const std::string& name : options.files) {
    try {
      const std::unique_ptr<FdSource> source =
          IsStandardInput(name) ? std::make_unique<FdSource>() : std::make_unique<FdSource>(name);
      run.ReadInput(*source, IsStandardInput(name) ? "standard input" : name);
    } catch (const std::system_error& e) {
      run.InputFailed(name, e.code().message());
    }
    if (out.Failed())
      break;
  }
  run.Flush();
  if (out.Failed()) {
    const std::string reason = std::error_code(out.Error(), std::generic_category()).message();
    std::fprintf(stderr, "%.*s: cannot write the output: %s\n", static_cast<int>(kProgram.size()),
                 kProgram.data(), reason.c_str());
  }
  return run.Succeeded() ? kExitSuccess : kExitLineFailed;
}

}  // namespace

int Main(int argc, char** argv, const rtl::TFormatSettings& userSettings) {
  try {
    return Run(argc, argv, userSettings);
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the form reports everything else per line.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(kProgram.size()), kProgram.data(),
                 e.what());
    return kExitLineFailed;
  }
}

}  // namespace batch
