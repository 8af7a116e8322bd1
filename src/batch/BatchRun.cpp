#include "batch/BatchRun.h"

#include <memory>
#include <system_error>

#include "batch/EscapedText.h"
#include "batch/LineReader.h"
#include "batch/StreamingCellStorage.h"
#include "core/ErrorMessage.h"
#include "core/Utf.h"
#include "form/ExportText.h"

namespace batch {
namespace {

const std::u16string kEmpty;

std::string HeaderLine(const controls::StringGrid& grid) {
  std::u16string header;
  form::AppendExportLine(header, grid, 0);
  return rtl::ToUtf8(header);
}

std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

BatchRun::BatchRun(std::u16string_view executablePath, OutputBuffer& out, OutputBuffer& errors,
                   OutputForm form)
    : out_(out),
      errors_(errors),
      outputForm_(form),
      application_(executablePath, dialogs_),
      controls_(std::make_unique<StreamingCellStorage>()),
      form_(controls_, clipboard_, dialogs_),
      edits_{&controls_.VoltEdt(), &controls_.WattEdt(), &controls_.OhmEdt(),
             &controls_.AmpereEdt()},
      splitter_(HeaderLine(controls_.ResultGrid())) {
  controls_.SetEventBoundary(&application_);
  controls_.Activate();
  row_.reserve(256);
  if (outputForm_ == OutputForm::kExport)
    out_.Append(splitter_.Header());
}

void BatchRun::ReadInput(ByteSource& source, std::string_view name, std::size_t maxLine) {
  LineReader reader(source, maxLine);
  bool first = true;
  try {
    Line line;
    for (;;) {
      // Whatever is done goes out before the reader may have to wait for more input.
      if (!reader.InputReady())
        Flush();
      if (out_.Failed() || !reader.Next(line))
        break;
      if (line.tooLong) {
        ++lineNumber_;
        LineFailed(u"The line is longer than " + Decimal(static_cast<long long>(maxLine)) +
                   u" bytes");
      } else {
        ProcessLine(line.bytes, first);
      }
      first = false;
    }
  } catch (const std::system_error& e) {
    InputFailed(name, e.code().message());
  }
  Flush();
}

void BatchRun::ProcessLine(std::string_view bytes, bool first) {
  ++lineNumber_;
  const bool startsInput = first && outputForm_ == OutputForm::kExport;
  switch (splitter_.Split(bytes, startsInput, texts_)) {
    case LineKind::Empty:
    case LineKind::Header:
      return;
    case LineKind::Invalid:
      LineFailed(std::move(texts_.error));
      return;
    case LineKind::Texts:
      Calculate();
      return;
  }
}

void BatchRun::Calculate() {
  // What a user does: empty the fields, fill them in, click "Calculate" if it can be clicked.
  for (controls::ModelEdit* edit : edits_)
    edit->SetText(kEmpty);
  int filled = 0;
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->SetText(texts_.texts[i]);
    if (!texts_.texts[i].empty())
      ++filled;
  }
  controls::ModelButton& calculate = controls_.CalculateBtn();
  if (!calculate.Enabled()) {
    LineFailed(
        u"Exactly two of voltage, power, resistance and current must be given, but the "
        u"line gives " +
        Decimal(filled));
    return;
  }
  const std::int32_t before = form_.LinesRecorded();
  calculate.Click();
  if (const std::optional<std::u16string> error = dialogs_.Take()) {
    ReportLine(*error);  // as the window shows it, full stop included
  }
  const std::int32_t recorded = form_.LinesRecorded();
  if (recorded != before) {
    if (outputForm_ == OutputForm::kExport) {
      row_.assign(form::kExportLineSeparator);
      form::AppendExportLine(row_, controls_.ResultGrid(), recorded);
    } else {
      row_.clear();
      form::AppendExportLine(row_, controls_.ResultGrid(), recorded);
      row_ += form::kExportLineSeparator;
    }
    out_.Append(row_);
  }
}

void BatchRun::LineFailed(std::u16string message) {
  ReportLine(rtl::MessageWithFullStop(std::move(message)));
}

void BatchRun::ReportLine(std::u16string_view text) {
  errors_.Append(std::string_view("line "));
  errors_.Append(std::to_string(lineNumber_));
  errors_.Append(std::string_view(": "));
  // The message may quote the line: one line on the terminal, and nothing it acts on.
  errors_.Append(EscapeControls(rtl::ToUtf8(text)));
  errors_.Append(std::string_view("\n"));
  failed_ = true;
}

void BatchRun::InputFailed(std::string_view name, std::string_view reason) {
  errors_.Append(std::string_view("kestrin-batch: "));
  errors_.Append(EscapeControls(name));
  errors_.Append(std::string_view(": "));
  errors_.Append(EscapeControls(reason));
  errors_.Append(std::string_view("\n"));
  failed_ = true;
}

void BatchRun::Flush() {
  out_.Flush();
  errors_.Flush();
}

}  // namespace batch
