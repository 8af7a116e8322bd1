#include "batch/BatchRun.h"

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>

#include "batch/LineReader.h"
#include "batch/StreamingCellStorage.h"
#include "core/ErrorMessage.h"
#include "core/EscapedText.h"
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

// How much of a long cell an error line quotes, in characters: a cell a user pasted or typed is
// quoted whole, and only what would fill more than a line or two of a terminal is cut.
constexpr std::size_t kQuotedCharacters = 200;

// The length of text up to its first count characters, surrogate pairs kept whole.
std::size_t PrefixLength(std::u16string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) {
    i += (rtl::IsHighSurrogate(text[i]) && i + 1 < text.size() && rtl::IsLowSurrogate(text[i + 1]))
             ? 2
             : 1;
  }
  return i;
}

std::size_t Characters(std::u16string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char16_t c) { return !rtl::IsLowSurrogate(c); }));
}

// The window's message quotes a field's text whole, as its box can show it; one line on a
// terminal quotes the start of a long cell and says how long the cell is. The message quotes one
// cell; another long cell found in it can only stand inside that quote, and must stay as it is
// there, so only the longest quote found is cut.
std::u16string BoundQuotedCells(std::u16string message, const LineTexts& texts) {
  const std::u16string* quotedCell = nullptr;
  std::size_t at = std::u16string::npos;
  for (const std::u16string& cell : texts.texts) {
    if (Characters(cell) <= kQuotedCharacters ||
        (quotedCell != nullptr && quotedCell->size() >= cell.size())) {
      continue;
    }
    const std::size_t found = message.find(u"'" + cell + u"'");
    if (found != std::u16string::npos) {
      quotedCell = &cell;
      at = found;
    }
  }
  if (quotedCell == nullptr) {
    return message;
  }
  const std::u16string_view cell(*quotedCell);
  message.replace(at, cell.size() + 2,
                  u"'" + std::u16string(cell.substr(0, PrefixLength(cell, kQuotedCharacters))) +
                      u"' (the first " + Decimal(static_cast<long long>(kQuotedCharacters)) +
                      u" of " + Decimal(static_cast<long long>(Characters(cell))) +
                      u" characters)");
  return message;
}

}  // namespace

struct BatchRun::Window {
  Window(form::Clipboard& clipboard, form::MessageDialogs& dialogs,
         controls::EventBoundary& boundary)
      : controls(std::make_unique<StreamingCellStorage>()),
        form(controls, clipboard, dialogs),
        edits{&controls.VoltEdt(), &controls.WattEdt(), &controls.OhmEdt(), &controls.AmpereEdt()} {
    controls.SetEventBoundary(&boundary);
    controls.Activate();
  }

  controls::ModelFormControls controls;
  form::TForm1 form;
  std::array<controls::ModelEdit*, CalculateUnit::kQuantityCount> edits;
};

BatchRun::BatchRun(std::u16string_view executablePath, OutputBuffer& out, OutputBuffer& errors,
                   OutputForm form, std::int32_t linesPerWindow)
    : out_(out),
      errors_(errors),
      outputForm_(form),
      application_(executablePath, dialogs_),
      linesPerWindow_(linesPerWindow),
      window_(NewWindow()),
      splitter_(HeaderLine(window_->controls.ResultGrid())) {
  row_.reserve(256);
  if (outputForm_ == OutputForm::kExport) {
    out_.Append(splitter_.Header());
  }
}

BatchRun::~BatchRun() = default;

std::unique_ptr<BatchRun::Window> BatchRun::NewWindow() {
  ++windowsUsed_;
  return std::make_unique<Window>(clipboard_, dialogs_, application_);
}

void BatchRun::ReadInput(ByteSource& source, std::string_view name, std::size_t maxLine) {
  LineReader reader(source, maxLine);
  bool first = true;
  try {
    Line line;
    for (;;) {
      // Whatever is done goes out before the reader may have to wait for more input.
      if (!reader.InputReady()) {
        Flush();
      }
      if (out_.Failed() || !reader.Next(line)) {
        break;
      }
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
  // A full list would fail every further line; nothing of the old window is needed any more.
  if (window_->form.LinesRecorded() >= linesPerWindow_) {
    window_ = NewWindow();
  }
  // What a user does: empty the fields, fill them in, click "Calculate" if it can be clicked.
  const auto& edits = window_->edits;
  for (controls::ModelEdit* edit : edits) {
    edit->SetText(kEmpty);
  }
  int filled = 0;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    edits[i]->SetText(texts_.texts[i]);
    if (!texts_.texts[i].empty()) {
      ++filled;
    }
  }
  controls::ModelButton& calculate = window_->controls.CalculateBtn();
  if (!calculate.Enabled()) {
    LineFailed(
        u"Exactly two of voltage, power, resistance and current must be given, but the "
        u"line gives " +
        Decimal(filled));
    return;
  }
  const std::int32_t before = window_->form.LinesRecorded();
  calculate.Click();
  if (const std::optional<std::u16string> error = dialogs_.Take()) {
    ReportLine(BoundQuotedCells(*error, texts_));  // as the window words it, full stop included
  }
  const std::int32_t recorded = window_->form.LinesRecorded();
  if (recorded != before) {
    if (outputForm_ == OutputForm::kExport) {
      row_.assign(form::kExportLineSeparator);
      form::AppendExportLine(row_, window_->controls.ResultGrid(), recorded);
    } else {
      row_.clear();
      form::AppendExportLine(row_, window_->controls.ResultGrid(), recorded);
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
  errors_.Append(rtl::EscapeControls(rtl::ToUtf8(text)));
  errors_.Append(std::string_view("\n"));
  failed_ = true;
}

void BatchRun::InputFailed(std::string_view name, std::string_view reason) {
  errors_.Append(std::string_view("kestrin-batch: "));
  errors_.Append(name);
  errors_.Append(std::string_view(": "));
  errors_.Append(rtl::EscapeControls(reason));
  errors_.Append(std::string_view("\n"));
  failed_ = true;
}

void BatchRun::Flush() {
  out_.Flush();
  errors_.Flush();
}

}  // namespace batch
