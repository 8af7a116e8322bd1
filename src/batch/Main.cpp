#include "batch/Main.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FdSource.h"
#include "batch/Options.h"
#include "batch/OutputBuffer.h"
#include "batch/StreamWrite.h"
#include "core/EscapedText.h"
#include "core/FormatSettings.h"
#include "core/SeparatorRule.h"
#include "core/Utf.h"

namespace batch {
namespace {

constexpr std::string_view kProgram = "kestrin-batch";

// One message on standard error, through the writer that keeps a console readable.
void PrintError(std::string_view text) {
  WriteToStream(stderr, std::string(kProgram) + ": " + std::string(text) + "\n");
}

// A usage error whose text is ready for the terminal.
// Standard output could not take what was written: said, unless its reader has gone (`| head`),
// which ends the run quietly.
void ReportOutputFailure(int error) {
  if (!IsReaderGone(error)) {
    PrintError("cannot write the output: " +
               std::error_code(error, std::generic_category()).message());
  }
}

int ShownUsageError(std::string_view shown) {
  PrintError(std::string(shown) + "\nTry '" + std::string(kProgram) +
             " --help' for more information.");
  return kExitUsage;
}

int UsageError(std::string_view text) {
  // The message quotes arguments, which may hold anything.
  return ShownUsageError(rtl::EscapeControls(text));
}

// A file name as its system's users read it, each name still shown as only itself: on Windows a
// backslash is the path's own (C:\work), elsewhere escapes are written with backslashes.
std::string ShownName(std::string_view name, bool windows) {
  return windows ? rtl::EscapeWindowsName(name) : rtl::EscapeControls(name);
}

bool IsStandardInput(const std::string& name) {
  return name == "-";
}

int Run(int argc, char** argv, const SystemSettings& system) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options = ParseOptions(args, system.windows);
  if (!options.usageError.empty()) {
    return UsageError(options.usageError);
  }
  if (options.help || options.version) {
    const std::string_view text = options.help ? HelpText(system.windows) : VersionText();
    const int error = WriteToStream(stdout, text);
    if (error != 0) {
      ReportOutputFailure(error);
      return kExitLineFailed;
    }
    return kExitSuccess;
  }
  if (options.files.empty()) {
    options.files.emplace_back("-");
  }

  // A missing or unreadable file is a mistake in the command: say so before any output.
  for (const std::string& name : options.files) {
    if (IsStandardInput(name)) {
      continue;
    }
    if (const std::error_code error = FdSource::CheckReadable(name)) {
      return ShownUsageError("cannot read '" + ShownName(name, system.windows) +
                             "': " + rtl::EscapeControls(error.message()));
    }
  }

  // The same number settings as the window: the user's, unless the command overrides them.
  rtl::FormatSettings = rtl::TFormatSettings{};
  if (options.decimalSeparator) {
    rtl::FormatSettings.DecimalSeparator = *options.decimalSeparator;
  } else if (const std::optional<rtl::TFormatSettings> settings =
                 rtl::FormatSettingsWith(system.decimalSeparator)) {
    rtl::FormatSettings = *settings;
  } else {
    // A TAB would add a column, an 'e' or a digit would write numbers that read back wrong.
    return UsageError(std::string(system.windows ? "the regional settings give"
                                                 : "the locale (LC_NUMERIC) gives") +
                      " a decimal separator that cannot be used: " +
                      rtl::SeparatorProblem(system.decimalSeparator) +
                      "; give one with --decimal-separator");
  }

  OutputBuffer out(stdout);
  OutputBuffer errors(stderr);
  const std::u16string path = rtl::FromUtf8Lossy(argc > 0 ? argv[0] : kProgram);
  BatchRun run(path, out, errors, options.rows ? OutputForm::kRows : OutputForm::kExport);
  for (const std::string& name : options.files) {
    const std::string shown =
        IsStandardInput(name) ? std::string("standard input") : ShownName(name, system.windows);
    try {
      const std::unique_ptr<FdSource> source =
          IsStandardInput(name) ? std::make_unique<FdSource>() : std::make_unique<FdSource>(name);
      run.ReadInput(*source, shown);
    } catch (const std::system_error& e) {
      run.InputFailed(shown, e.code().message());
    }
    if (out.Failed()) {
      break;
    }
  }
  run.Flush();
  if (out.Failed()) {
    ReportOutputFailure(out.Error());
  }
  return run.Succeeded() ? kExitSuccess : kExitLineFailed;
}

}  // namespace

int Main(int argc, char** argv, const SystemSettings& system) {
  try {
    return Run(argc, argv, system);
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the form reports everything else per line.
    PrintError(e.what());
    return kExitLineFailed;
  }
}

}  // namespace batch
