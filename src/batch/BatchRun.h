#pragma once
// One run of kestrin-batch: a windowless TForm1 fed line by line, its result list streamed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "batch/ByteSource.h"
#include "batch/DroppingClipboard.h"
#include "batch/ErrorCatcher.h"
#include "batch/LineReader.h"
#include "batch/LineSplitter.h"
#include "batch/OutputBuffer.h"
#include "controls/ModelFormControls.h"
#include "core/CalculateUnit.h"
#include "form/Application.h"
#include "form/TForm1.h"

namespace batch {

// The whole export, or its rows alone each ended with CR LF (for outputs to be joined).
enum class OutputForm { kExport, kRows };

class BatchRun {
 public:
  // Creates the form under the number settings in force and writes the header line of an export.
  // The window's result list ends after linesPerWindow rows; the batch keeps no list, so it goes
  // on in a fresh window then (a smaller number lets a test reach that point).
  BatchRun(std::u16string_view executablePath, OutputBuffer& out, OutputBuffer& errors,
           OutputForm form = OutputForm::kExport,
           std::int32_t linesPerWindow = form::TForm1::kMostLinesRecorded);
  ~BatchRun();
  BatchRun(const BatchRun&) = delete;
  BatchRun& operator=(const BatchRun&) = delete;

  // Calculates every line of one input; a line that fails is reported and skipped. Output is
  // flushed whenever the input has nothing more ready. name is used in messages about reading,
  // as it is: the caller escapes it for the terminal, the way the system writes names.
  // A line longer than maxLine bytes is reported and skipped.
  void ReadInput(ByteSource& source, std::string_view name,
                 std::size_t maxLine = LineReader::kDefaultMaxLine);

  // One line without its LF, first when it starts an input. Rows are parts of a larger input,
  // so under OutputForm::kRows no line starts one: a header or byte order mark there fails like
  // anywhere else, and the parts join into exactly the rows of one run.
  void ProcessLine(std::string_view bytes, bool first);

  // Reports a failure that is not a line's (an input that cannot be read); name as shown.
  void InputFailed(std::string_view name, std::string_view reason);

  void Flush();

  // How many windows the run has used: one more each time a list was full.
  long long WindowsUsed() const { return windowsUsed_; }

  // Whether everything was calculated, read and written: the exit status follows from it.
  bool Succeeded() const { return !failed_ && !out_.Failed(); }

 private:
  // Reports the current line as failed with a message of the batch's own.
  void LineFailed(std::u16string message);
  void ReportLine(std::u16string_view text);
  void Calculate();

  OutputBuffer& out_;
  OutputBuffer& errors_;
  OutputForm outputForm_;
  ErrorCatcher dialogs_;
  DroppingClipboard clipboard_;
  form::Application application_;
  // The model controls and the form on them, renewed when its list is full.
  struct Window;
  std::unique_ptr<Window> NewWindow();
  std::int32_t linesPerWindow_;
  long long windowsUsed_ = 0;  // before window_, which counts itself in
  std::unique_ptr<Window> window_;
  LineSplitter splitter_;
  LineTexts texts_;
  std::u16string row_;  // reused for each recorded row
  long long lineNumber_ = 0;
  bool failed_ = false;
};

}  // namespace batch
