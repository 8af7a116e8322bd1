// kestrin-batch's line path: bytes in, result rows and error lines out.
//
// The first five bytes of an input choose how the bytes arrive and leave: the longest line the
// reader keeps, the size of each read, the decimal separator, the size of the output buffers,
// whether the bytes come from memory or through FdSource (a pipe written piece by piece, or a
// file), how the input is cut into parts for --rows, and after how many bytes a second export's
// output fails (0: it never does). Small sizes let short inputs reach the reader's buffer moves
// and its long-line skipping.
//
// Every row is checked against what it must be, worked out here from the line itself: the cells
// split at TABs, decoded by the UTF-8 rules of TextRules.h, the given texts read and the missing
// quantities derived by the core directly, without the form, the grid or the export, and written
// by the second formatter the number text's own target checks the core's against, so that a wrong
// digit shows here too. Every line that cannot be calculated must give an error line with its
// number, worded as when the line is handed over by itself; where the reason follows from the
// line (its length, a NUL, its cells, its UTF-8, how many texts it gives, a text that is no
// number), also worded and escaped as TextRules.h says, long quotes cut. Under --rows, where no
// line starts an input, one run must write the same rows; and the parts of the input, cut at line
// boundaries as GNU parallel cuts them (by size, by line count or anywhere) and run apart, must
// join to exactly the rows of that run.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GeneralFormat.h"
#include "TextRules.h"
#include "batch/BatchRun.h"
#include "batch/ByteSource.h"
#include "batch/FdSource.h"
#include "batch/OutputBuffer.h"
#include "core/CalculateUnit.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/StrToFloat.h"
#include "core/Utf.h"

namespace {

constexpr char16_t kProgram[] = u"/usr/bin/kestrin-batch";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader = "Volts\tWatts\tOhms\tAmperes\t";
constexpr std::string_view kRowEnd = "\r\n";
constexpr std::size_t kQuantities = CalculateUnit::kQuantityCount;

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

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed | 1u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  std::uint32_t state_;
};

// How much of a read to take or ask for: up to maxChunk bytes (0: all that is asked). The reader
// always asks for more than a fuzz input holds, so a smaller request is also what lets FdSource
// fill a read.
std::size_t Asked(std::size_t size, std::uint8_t maxChunk, Random& random) {
  return maxChunk == 0 ? size : std::min<std::size_t>(size, 1 + random.Next() % maxChunk);
}

// Hands out the text in reads of pseudo-random sizes up to maxChunk (0: as much as asked).
class FuzzSource : public batch::ByteSource {
 public:
  FuzzSource(std::string_view text, std::uint8_t maxChunk, std::uint32_t seed, bool ready)
      : text_(text), maxChunk_(maxChunk), random_(seed), ready_(ready) {}

  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t n = std::min(Asked(size, maxChunk_, random_), text_.size() - offset_);
    std::copy_n(text_.data() + offset_, n, data);
    offset_ += n;
    return n;
  }

  bool Ready() override { return ready_ || (random_.Next() & 1u) != 0; }

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
  std::uint8_t maxChunk_;
  Random random_;
  bool ready_;
};

// The path that opens a descriptor of this process again, as a named input would be opened.
std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// Checks what FdSource read against the text at that offset.
void CheckRead(std::string_view text, std::size_t offset, const char* data, std::size_t n,
               std::size_t expected) {
  if (n != expected) {
    Fail("FdSource read another number of bytes than the input held", text);
  }
  if (!std::equal(data, data + n, text.begin() + static_cast<std::ptrdiff_t>(offset))) {
    Fail("FdSource read other bytes than the input held", text);
  }
}

// The text through a pipe into an FdSource, written in pseudo-random pieces (up to maxChunk
// bytes) only when the reader comes to need them, so that reads come back short and Ready is
// asked of an empty, a filled and a closed pipe; its answers are checked against the pipe.
class PipeSource : public batch::ByteSource {
 public:
  PipeSource(std::string_view text, std::uint8_t maxChunk, std::uint32_t seed)
      : text_(text), maxChunk_(maxChunk), random_(seed) {
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
      std::abort();
    }
    writeFd_ = fds[1];
    // Never waits: a write that does not fit would be the harness's fault, and is reported.
    if (::fcntl(writeFd_, F_SETFL, O_NONBLOCK) != 0) {
      std::abort();
    }
    source_.emplace(DescriptorPath(fds[0]));
    ::close(fds[0]);
  }
  PipeSource(const PipeSource&) = delete;
  PipeSource& operator=(const PipeSource&) = delete;
  ~PipeSource() override { CloseWriter(); }

  std::size_t Read(char* data, std::size_t size) override {
    if (Pending() == 0) {
      Feed();
    }
    const std::size_t asked = Asked(size, maxChunk_, random_);
    const std::size_t n = source_->Read(data, asked);
    CheckRead(text_, read_, data, n, std::min(asked, Pending()));
    read_ += n;
    return n;
  }

  bool Ready() override {
    if ((random_.Next() & 1u) != 0) {
      Feed();
    }
    const bool ready = source_->Ready();
    if (ready != (Pending() > 0 || writeFd_ < 0)) {
      Fail(ready ? "FdSource is ready on an empty pipe" : "FdSource waits with input there", text_);
    }
    return ready;
  }

 private:
  // Far below a pipe's capacity, so that a write always goes through whole.
  static constexpr std::size_t kRoom = 4096;

  std::size_t Pending() const { return written_ - read_; }

  void CloseWriter() {
    if (writeFd_ >= 0) {
      ::close(writeFd_);
    }
    writeFd_ = -1;
  }

  // Writes the next piece, or closes the pipe after the last.
  void Feed() {
    if (writeFd_ < 0) {
      return;
    }
    if (written_ == text_.size()) {
      CloseWriter();
      return;
    }
    std::size_t n = std::min(text_.size() - written_, kRoom - Pending());
    if (maxChunk_ != 0) {
      n = std::min<std::size_t>(n, 1 + random_.Next() % maxChunk_);
    }
    if (n == 0) {
      return;
    }
    const ssize_t w = ::write(writeFd_, text_.data() + written_, n);
    if (w != static_cast<ssize_t>(n)) {
      std::abort();
    }
    written_ += n;
  }

  std::string_view text_;
  std::uint8_t maxChunk_;
  Random random_;
  int writeFd_ = -1;
  std::optional<batch::FdSource> source_;
  std::size_t written_ = 0;
  std::size_t read_ = 0;
};

// The text in a file opened by FdSource by name: every read gets what it asks for, up to the end.
class FileSource : public batch::ByteSource {
 public:
  FileSource(std::string_view text, std::uint8_t maxChunk, std::uint32_t seed)
      : text_(text), maxChunk_(maxChunk), random_(seed) {
    const int fd = ::memfd_create("kestrin-fuzz", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      std::abort();
    }
    source_.emplace(DescriptorPath(fd));
    ::close(fd);
  }

  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t asked = Asked(size, maxChunk_, random_);
    const std::size_t n = source_->Read(data, asked);
    CheckRead(text_, read_, data, n, std::min(asked, text_.size() - read_));
    read_ += n;
    return n;
  }

  bool Ready() override {
    if (!source_->Ready()) {
      Fail("FdSource waits on a file", text_);
    }
    return true;
  }

 private:
  std::string_view text_;
  std::uint8_t maxChunk_;
  Random random_;
  std::optional<batch::FdSource> source_;
  std::size_t read_ = 0;
};

// A C stream whose bytes land in a string. Opened once and reused, since opening and closing
// streams for every input would cost more than the run itself.
class StringStream {
 public:
  StringStream() {
    const cookie_io_functions_t functions{nullptr, &StringStream::Write, nullptr, nullptr};
    file_ = fopencookie(this, "w", functions);
    if (file_ == nullptr) {
      std::abort();
    }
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

// A C stream that takes the first `room` bytes written to it and fails every write after them,
// as a full disk or a closed pipe does.
class FailingStream {
 public:
  explicit FailingStream(std::size_t room) : room_(room) {
    const cookie_io_functions_t functions{nullptr, &FailingStream::Write, nullptr, nullptr};
    file_ = fopencookie(this, "w", functions);
    if (file_ == nullptr) {
      std::abort();
    }
  }
  FailingStream(const FailingStream&) = delete;
  FailingStream& operator=(const FailingStream&) = delete;
  ~FailingStream() { std::fclose(file_); }

  std::FILE* get() const { return file_; }
  std::string_view Text() const { return text_; }

 private:
  static ssize_t Write(void* cookie, const char* data, std::size_t size) {
    auto& self = *static_cast<FailingStream*>(cookie);
    const std::size_t n = std::min(size, self.room_ - self.text_.size());
    if (n == 0) {
      errno = ENOSPC;
      return -1;
    }
    self.text_.append(data, n);
    return static_cast<ssize_t>(n);
  }

  std::size_t room_;
  std::string text_;
  std::FILE* file_;
};

// Each line without its LF, and where it starts.
struct InputLine {
  std::string_view bytes;
  std::size_t offset;
};

std::vector<InputLine> SplitLines(std::string_view text) {
  std::vector<InputLine> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    lines.push_back({text.substr(at, end - at), at});
    at = end + 1;
  }
  return lines;
}

// What one line must give.
struct Outcome {
  enum Kind { kSkipped, kRow, kError } kind = kSkipped;
  std::string row;  // the row's cells, each ended with TAB; without a line break
  bool tooLong = false;
  // The error line from its ": " on, as the terminal shows it; empty where only the form can tell
  // (a calculation that fails).
  std::string error;
};

Outcome Error(std::string_view message, bool tooLong = false) {
  return {Outcome::kError, {}, tooLong, ": " + fuzz::TerminalLine(message) + "."};
}

// The error of a given text that is no number: the cell quoted, a long one cut. Another long cell
// whose quote stands inside this one's stays as it is there.
Outcome ConversionError(const std::vector<std::string_view>& cells, std::size_t i) {
  return Error(fuzz::QuotedCell(cells[i]) + " is not a valid floating point value");
}

// The missing quantity i derived from the given ones.
void Derive(std::size_t i, std::uint8_t given) {
  switch (i) {
    case 0:
      CalculateUnit::CalculateVolt(given);
      return;
    case 1:
      CalculateUnit::CalculateWatt(given);
      return;
    case 2:
      CalculateUnit::CalculateOhm(given);
      return;
    default:
      CalculateUnit::CalculateAmpere(given);
      return;
  }
}

std::array<double*, kQuantities> Quantities() {
  return {&CalculateUnit::U, &CalculateUnit::P, &CalculateUnit::R, &CalculateUnit::I};
}

// The line as the calculation must treat it, worked out without the batch's own parts.
Outcome Expect(std::string_view line, bool first, std::size_t maxLine) {
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  if (line.size() > maxLine) {
    return Error("The line is longer than " + std::to_string(maxLine) + " bytes", true);
  }
  if (first) {
    if (line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
    }
    if (line == kHeader || line == kHeader.substr(0, kHeader.size() - 1)) {
      return {};
    }
  }
  if (line.empty()) {
    return {};
  }
  if (line.find('\0') != std::string_view::npos) {
    return Error("The line holds a NUL byte");
  }

  std::vector<std::string_view> cells;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    cells.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) {
      break;
    }
    at = tab + 1;
  }
  if (cells.size() > kQuantities + 1 ||
      (cells.size() == kQuantities + 1 && !cells.back().empty())) {
    return Error("The line has " + std::to_string(cells.size()) +
                 " cells; at most four are allowed, plus an empty fifth");
  }
  cells.resize(kQuantities);

  std::array<std::u16string, kQuantities> texts;
  std::uint8_t given = 0;
  for (std::size_t i = 0; i < kQuantities; ++i) {
    std::optional<std::u16string> text = fuzz::StrictUtf16(cells[i]);
    if (!text) {
      return Error("The line is not valid UTF-8");
    }
    texts[i] = std::move(*text);
    if (!texts[i].empty()) {
      given |= static_cast<std::uint8_t>(1u << i);
    }
  }
  if (std::popcount(given) != 2) {
    return Error(
        "Exactly two of voltage, power, resistance and current must be given, but the line "
        "gives " +
        std::to_string(std::popcount(given)));
  }

  const std::array<double*, kQuantities> values = Quantities();
  for (std::size_t i = 0; i < kQuantities; ++i) {
    if ((given >> i & 1u) != 0) {
      try {
        *values[i] = rtl::StrToDouble(texts[i]);
      } catch (const rtl::EConvertError&) {
        return ConversionError(cells, i);
      } catch (const rtl::Exception&) {
        return {Outcome::kError, {}, false, {}};  // a value beyond the range of a double
      }
    }
  }
  try {
    for (std::size_t i = 0; i < kQuantities; ++i) {
      if ((given >> i & 1u) == 0) {
        Derive(i, given);
        int exponent = 0;
        texts[i] = fuzz::GeneralFormat(*values[i], rtl::FormatSettings.DecimalSeparator, exponent);
      }
    }
  } catch (const rtl::Exception&) {
    return {Outcome::kError, {}, false, {}};
  }
  Outcome outcome{Outcome::kRow, {}, false, {}};
  for (const std::u16string& text : texts) {
    outcome.row += rtl::ToUtf8(text);
    outcome.row += '\t';
  }
  return outcome;
}

// The line number an error line starts with ("line 12: ..."), 0 when it has none.
std::size_t ErrorLineNumber(std::string_view error) {
  if (!error.starts_with("line ")) {
    return 0;
  }
  std::size_t number = 0;
  std::size_t at = 5;
  for (; at < error.size() && error[at] >= '0' && error[at] <= '9'; ++at) {
    number = number * 10 + static_cast<std::size_t>(error[at] - '0');
  }
  return error.substr(at).starts_with(": ") ? number : 0;
}

std::vector<std::string_view> ErrorLines(std::string_view errors, std::string_view input) {
  if (!errors.empty() && !errors.ends_with('\n')) {
    Fail("the error output does not end with a line break", input, errors);
  }
  std::vector<std::string_view> lines;
  for (const InputLine& line : SplitLines(errors)) {
    lines.push_back(line.bytes);
  }
  return lines;
}

// Checks that the error lines are those of the lines from first to last that fail, numbered from
// first on.
void CheckErrorNumbers(std::string_view errors, const std::vector<Outcome>& outcomes,
                       std::size_t first, std::size_t last, std::string_view input) {
  std::string expected;
  for (std::size_t i = first; i < last; ++i) {
    if (outcomes[i].kind == Outcome::kError) {
      expected += "line " + std::to_string(i - first + 1) + ": ...\n";
    }
  }
  std::string got;
  for (const std::string_view line : ErrorLines(errors, input)) {
    got += "line " + std::to_string(ErrorLineNumber(line)) + ": ...\n";
  }
  if (got != expected) {
    Fail("--rows reports other lines than those that fail", input, errors, expected);
  }
}

// The ends of the parts GNU parallel --pipe makes of the text: after an LF, each part at most
// block bytes unless one line is longer (--block), n lines each (-N), or at any LF.
enum class Cut { kBySize, kByLines, kAnywhere };

std::vector<std::size_t> PartEnds(std::string_view text, Cut cut, std::uint32_t parameter,
                                  Random& random) {
  std::vector<std::size_t> ends;
  if (cut == Cut::kBySize) {
    const std::size_t block = std::size_t{1} << parameter;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.size();
      if (text.size() - start > block) {
        const std::size_t last = text.rfind('\n', start + block - 1);
        const std::size_t lf =
            last != std::string_view::npos && last >= start ? last : text.find('\n', start + block);
        if (lf != std::string_view::npos) {
          end = lf + 1;
        }
      }
      ends.push_back(end);
      start = end;
    }
    return ends;
  }
  std::size_t lines = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    ++lines;
    const bool end =
        cut == Cut::kByLines ? lines % (1 + parameter) == 0 : random.Next() % (1 + parameter) == 0;
    if (end && at + 1 < text.size()) {
      ends.push_back(at + 1);
    }
  }
  ends.push_back(text.size());
  return ends;
}

struct Streams {
  StringStream out, err;
};

// One run over the text as kestrin-batch runs over one input, its streams cleared first.
void Run(Streams& streams, batch::ByteSource& source, batch::OutputForm form, std::size_t maxLine,
         std::size_t outputLimit) {
  batch::OutputBuffer out(streams.out.get(), outputLimit);
  batch::OutputBuffer err(streams.err.get(), outputLimit);
  batch::BatchRun run(kProgram, out, err, form);
  run.ReadInput(source, "fuzz input", maxLine);
  run.Flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) {
    return 0;
  }
  const std::size_t maxLine =
      data[0] == 0xFF ? batch::LineReader::kDefaultMaxLine : 1 + std::size_t{data[0] & 0x1Fu};
  const std::uint8_t maxChunk = data[1];
  const bool comma = (data[2] & 1u) != 0;
  const bool ready = (data[2] & 2u) != 0;
  const std::size_t outputLimit = 1 + std::size_t{data[2]} / 4;
  const unsigned sourceKind = data[3] & 3u;
  const auto cut = static_cast<Cut>(std::min((data[3] >> 2) & 3u, 2u));
  const std::uint32_t cutParameter = data[3] >> 4;
  const bool outputFails = data[4] != 0;
  const std::size_t outputRoom = outputFails ? data[4] - 1u : 0u;
  const std::string_view input(reinterpret_cast<const char*>(data) + 5, size - 5);
  const auto seed = static_cast<std::uint32_t>(size) * 2654435761u;
  // No line is longer than the input: beyond that, a limit changes nothing but the size of the
  // reader's buffer, which is costly to allocate under the sanitizers for every run. The run
  // under test keeps the limit chosen; the runs it is compared with take the smaller one.
  const std::size_t otherMaxLine = std::min(maxLine, input.size() + 1);

  rtl::FormatSettings.DecimalSeparator = comma ? u',' : u'.';

  static Streams run, single, rows, parts, failing;
  for (Streams* streams : {&run, &single, &rows, &parts, &failing}) {
    streams->out.Clear();
    streams->err.Clear();
  }

  // The run under test: the export of the whole input, read through the line reader.
  if (sourceKind == 2) {
    PipeSource source(input, maxChunk, seed);
    Run(run, source, batch::OutputForm::kExport, maxLine, outputLimit);
  } else if (sourceKind == 3) {
    FileSource source(input, maxChunk, seed);
    Run(run, source, batch::OutputForm::kExport, maxLine, outputLimit);
  } else {
    FuzzSource source(input, maxChunk, seed, ready);
    Run(run, source, batch::OutputForm::kExport, maxLine, outputLimit);
  }

  // What each line must give, and the error line of each line handed over by itself.
  const std::vector<InputLine> lines = SplitLines(input);
  std::vector<Outcome> outcomes;
  std::vector<std::string> singleErrors(lines.size());  // each from its ": " on
  {
    batch::OutputBuffer out(single.out.get(), outputLimit);
    batch::OutputBuffer err(single.err.get(), outputLimit);
    batch::BatchRun byLine(kProgram, out, err);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      outcomes.push_back(Expect(lines[i].bytes, i == 0, maxLine));
      if (outcomes.back().tooLong) {
        continue;
      }
      const std::size_t before = single.err.Text().size();
      byLine.ProcessLine(lines[i].bytes, i == 0);
      byLine.Flush();
      // Without "line N": the lines too long for the reader are not counted here.
      const std::string_view added = single.err.Text().substr(before);
      if (!added.empty()) {
        singleErrors[i] = std::string(added.substr(added.find(": ")));
      }
    }
  }

  std::string expected(kHeader);
  for (const Outcome& outcome : outcomes) {
    if (outcome.kind == Outcome::kRow) {
      expected += kRowEnd;
      expected += outcome.row;
    }
  }
  if (run.out.Text() != expected) {
    Fail("the rows differ from the lines calculated by the core", input, run.out.Text(), expected);
  }

  // The same export into an output that fails after some bytes: what it took is the start of the
  // export, and a run whose rows were lost has not succeeded.
  if (outputFails) {
    FailingStream stream(outputRoom);
    batch::OutputBuffer out(stream.get(), outputLimit);
    bool succeeded = false;
    {
      batch::OutputBuffer err(failing.err.get(), outputLimit);
      FuzzSource source(input, maxChunk, seed, ready);
      batch::BatchRun failingRun(kProgram, out, err, batch::OutputForm::kExport);
      failingRun.ReadInput(source, "fuzz input", otherMaxLine);
      failingRun.Flush();
      succeeded = failingRun.Succeeded();
    }
    const bool lost = expected.size() > outputRoom;
    if (!std::string_view(expected).starts_with(stream.Text()) ||
        (!lost && stream.Text() != expected)) {
      Fail("an output that fails takes other bytes than the export's", input, stream.Text(),
           expected);
    }
    if (out.Failed() != lost) {
      Fail(lost ? "a failed write goes unnoticed" : "a write that went through is taken as failed",
           input, stream.Text(), expected);
    }
    if (lost && succeeded) {
      Fail("a run whose rows were lost succeeds", input, stream.Text(), expected);
    }
  }

  const std::vector<std::string_view> errors = ErrorLines(run.err.Text(), input);
  std::size_t next = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].kind != Outcome::kError) {
      continue;
    }
    if (next == errors.size() || ErrorLineNumber(errors[next]) != i + 1) {
      Fail("a line that cannot be calculated gives no error line of its own", input, run.err.Text(),
           "line " + std::to_string(i + 1) + ": ...");
    }
    const std::string_view error = errors[next++];
    const std::string_view said = error.substr(error.find(": "));
    if (!outcomes[i].error.empty() && said != outcomes[i].error) {
      Fail("an error line says something else than the rules give", input, error,
           outcomes[i].error);
    }
    if (!outcomes[i].tooLong && std::string(said) + '\n' != singleErrors[i]) {
      Fail("an error line differs from the line handed over by itself", input, error,
           singleErrors[i]);
    }
  }
  if (next != errors.size()) {
    Fail("an error line for a line that can be calculated", input, run.err.Text());
  }

  // --rows: the rows alone, each ended with CR LF, and no line starts an input, since a part
  // may start anywhere.
  std::vector<Outcome> rowOutcomes;
  std::string expectedRows;
  for (const InputLine& line : lines) {
    rowOutcomes.push_back(Expect(line.bytes, false, maxLine));
    if (rowOutcomes.back().kind == Outcome::kRow) {
      expectedRows += rowOutcomes.back().row;
      expectedRows += kRowEnd;
    }
  }
  {
    FuzzSource source(input, maxChunk, seed, ready);
    Run(rows, source, batch::OutputForm::kRows, otherMaxLine, outputLimit);
  }
  if (rows.out.Text() != expectedRows) {
    Fail("--rows writes other rows than the lines calculated by the core", input, rows.out.Text(),
         expectedRows);
  }
  CheckErrorNumbers(rows.err.Text(), rowOutcomes, 0, lines.size(), input);

  // The parts run apart, as parallel --pipe runs them, join to that one run; each counts its
  // own lines.
  Random random(seed);
  std::size_t start = 0;
  std::size_t firstLine = 0;
  for (const std::size_t end : PartEnds(input, cut, cutParameter, random)) {
    const std::size_t before = parts.err.Text().size();
    FuzzSource source(input.substr(start, end - start), maxChunk, seed ^ end, ready);
    {
      batch::OutputBuffer out(parts.out.get(), outputLimit);
      batch::OutputBuffer err(parts.err.get(), outputLimit);
      batch::BatchRun run(kProgram, out, err, batch::OutputForm::kRows);
      run.ReadInput(source, "fuzz input", otherMaxLine);
      run.Flush();
    }
    std::size_t lastLine = firstLine;
    while (lastLine < lines.size() && lines[lastLine].offset < end) {
      ++lastLine;
    }
    CheckErrorNumbers(parts.err.Text().substr(before), rowOutcomes, firstLine, lastLine, input);
    firstLine = lastLine;
    start = end;
  }
  if (parts.out.Text() != rows.out.Text()) {
    Fail("--rows parts do not join to the rows of one run", input, parts.out.Text(),
         rows.out.Text());
  }
  return 0;
}
