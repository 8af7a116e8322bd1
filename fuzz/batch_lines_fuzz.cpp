// kestrin-batch's line path: bytes in, result rows and error lines out.
//
// The first three bytes of an input choose how the bytes arrive and leave: the longest line the
// reader keeps, the size of each read, the decimal separator and the size of the output buffers.
// Small sizes let short inputs reach the reader's buffer moves and its long-line skipping. The run
// is then checked against the same lines handed over one by one, split here by the simplest
// possible means: the rows must be the same, every non-empty line must give exactly one row or one
// error line, and in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/ByteSource.h"
#include "batch/OutputBuffer.h"
#include "core/FormatSettings.h"

namespace {

constexpr char16_t kProgram[] = u"/usr/bin/kestrin-batch";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Fails in the splitter, before the form sees it.
constexpr std::string_view kTooManyCells = "\t\t\t\t\t1";

// The bytes with every control and non-ASCII byte escaped, so that a report shows them.
std::string Visible(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u >= 0x7F || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

[[noreturn]] void Fail(const char* what, std::string_view input, std::string_view got = {},
                       std::string_view expected = {}) {
  std::fprintf(stderr, "batch line path: %s\n--- input ---\n%s\n--- got ---\n%s\n", what,
               Visible(input).c_str(), Visible(got).c_str());
  std::fprintf(stderr, "--- expected ---\n%s\n", Visible(expected).c_str());
  std::abort();
}

// Hands out the text in reads of pseudo-random sizes up to maxChunk (0: as much as asked).
class FuzzSource : public batch::ByteSource {
 public:
  FuzzSource(std::string_view text, std::uint8_t maxChunk, std::uint32_t seed, bool ready)
      : text_(text), maxChunk_(maxChunk), state_(seed | 1u), ready_(ready) {}

  std::size_t Read(char* data, std::size_t size) override {
    std::size_t n = std::min(size, text_.size() - offset_);
    if (maxChunk_ != 0)
      n = std::min<std::size_t>(n, 1 + Next() % maxChunk_);
    std::copy_n(text_.data() + offset_, n, data);
    offset_ += n;
    return n;
  }

  bool Ready() override { return ready_ || (Next() & 1u) != 0; }

 private:
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  std::string_view text_;
  std::size_t offset_ = 0;
  std::uint8_t maxChunk_;
  std::uint32_t state_;
  bool ready_;
};

// A C stream whose bytes land in a string. Opened once and reused, since opening and closing
// streams for every input would cost more than the run itself.
class StringStream {
 public:
  StringStream() {
    const cookie_io_functions_t functions{nullptr, &StringStream::Write, nullptr, nullptr};
    file_ = fopencookie(this, "w", functions);
    if (file_ == nullptr)
      std::abort();
  }
  StringStream(const StringStream&) = delete;
  StringStream& operator=(const StringStream&) = delete;

  std::FILE* get() const { return file_; }
  // What was written and flushed so far.
  std::string_view Text() const { return text_; }
  void Clear() {
    std::fflush(file_);
    text_.clear();
  }

 private:
  static ssize_t Write(void* cookie, const char* data, std::size_t size) {
    static_cast<StringStream*>(cookie)->text_.append(data, size);
    return static_cast<ssize_t>(size);
  }

  std::string text_;
  std::FILE* file_;
};

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  return lines;
}

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

// Whether the batch has nothing to calculate on this line: empty, or the header first.
bool Skipped(std::string_view line, bool first, std::string_view header) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (first) {
    if (line.starts_with(kByteOrderMark))
      line.remove_prefix(kByteOrderMark.size());
    if (line == header || (header.ends_with('\t') && line == header.substr(0, header.size() - 1)))
      return true;
  }
  return line.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3)
    return 0;
  const std::size_t maxLine =
      data[0] == 0xFF ? batch::LineReader::kDefaultMaxLine : 1 + std::size_t{data[0] & 0x1Fu};
  const std::uint8_t maxChunk = data[1];
  const bool comma = (data[2] & 1u) != 0;
  const bool ready = (data[2] & 2u) != 0;
  const std::size_t outputLimit = 1 + std::size_t{data[2]} / 4;
  const std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);

  rtl::FormatSettings.DecimalSeparator = comma ? u',' : u'.';

  static StringStream out, err, refOut, refErr;
  for (StringStream* stream : {&out, &err, &refOut, &refErr})
    stream->Clear();

  // The run under test, through the line reader.
  {
    batch::OutputBuffer outBuffer(out.get(), outputLimit);
    batch::OutputBuffer errBuffer(err.get(), outputLimit);
    batch::BatchRun run(kProgram, outBuffer, errBuffer);
    FuzzSource source(input, maxChunk, static_cast<std::uint32_t>(size) * 2654435761u, ready);
    run.ReadInput(source, "fuzz input", maxLine);
    run.Flush();
  }

  // The same lines handed over one by one. A line too long for the reader is stood in for by one
  // that fails without touching the form, and only its line number is compared.
  std::vector<std::string> expectedErrors;  // one per error line, without the LF
  std::vector<bool> prefixOnly;
  std::size_t countable = 0;
  std::string header;
  {
    batch::OutputBuffer outBuffer(refOut.get(), outputLimit);
    batch::OutputBuffer errBuffer(refErr.get(), outputLimit);
    batch::BatchRun run(kProgram, outBuffer, errBuffer);
    run.Flush();
    header = std::string(refOut.Text());
    const std::vector<std::string_view> lines = SplitLines(input);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The limit is on the content: a CR before the LF is not part of it.
      const bool tooLong = lines[i].size() - (lines[i].ends_with('\r') ? 1 : 0) > maxLine;
      if (tooLong || !Skipped(lines[i], i == 0, header))
        ++countable;
      const std::size_t before = refErr.Text().size();
      run.ProcessLine(tooLong ? kTooManyCells : lines[i], i == 0);
      run.Flush();
      const std::string_view added = refErr.Text().substr(before);
      if (added.empty())
        continue;
      if (Count(added, "\n") != 1 || !added.ends_with('\n'))
        Fail("a line gave more than one error line", input, added);
      if (tooLong)
        expectedErrors.push_back("line " + std::to_string(i + 1) + ": ");
      else
        expectedErrors.emplace_back(added.substr(0, added.size() - 1));
      prefixOnly.push_back(tooLong);
    }
  }

  const std::string_view got = out.Text();
  if (!got.starts_with(header))
    Fail("the output does not start with the header", input, got, header);
  if (got != refOut.Text())
    Fail("the rows differ from the lines read one by one", input, got, refOut.Text());

  const std::vector<std::string_view> errors = SplitLines(err.Text());
  if (!err.Text().empty() && !err.Text().ends_with('\n'))
    Fail("the error output does not end with a line break", input, err.Text());
  if (errors.size() != expectedErrors.size())
    Fail("the error lines differ from the lines read one by one", input, err.Text(), refErr.Text());
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const bool same =
        prefixOnly[i] ? errors[i].starts_with(expectedErrors[i]) : errors[i] == expectedErrors[i];
    if (!same)
      Fail("an error line differs from the line read by itself", input, errors[i],
           expectedErrors[i]);
  }

  // Every line with something to calculate gives a row or an error line, never both.
  const std::size_t rows = Count(got, "\r\n");
  if (rows + errors.size() != countable)
    Fail("rows and error lines do not account for every non-empty line", input, got, err.Text());
  return 0;
}
