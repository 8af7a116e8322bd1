/*
 * Checks how batch::LineReader cuts a stream into lines when reads end at arbitrary places, when a
 * line exceeds the limit, and when the last line has no line feed. A ChunkSource supplies the
 * input in prepared pieces, and ReadAll drains a reader into a list that is compared with the
 * expected lines. The last two tests look at InputReady, which tells whether input is at hand
 * before Next is called again.
 */
#include "batch/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChunkSource.h"

namespace {

using batch::Line;
using batch::LineReader;
using batch_test::ChunkSource;
using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::vector<std::string> chunks;
  // In bytes; a line of exactly this length still passes.
  std::size_t maxLine;
  std::vector<std::string> lines;  // "!" stands for an overlong line
};

std::vector<std::string> ReadAll(ChunkSource& source, std::size_t maxLine) {
  LineReader reader(source, maxLine);
  std::vector<std::string> lines;
  Line line;
  // The same Line is filled again by each call, so its bytes are copied into a string before the
  // next one. An overlong line must come with empty bytes, or the entry would be longer than the
  // expected "!".
  while (reader.Next(line)) {
    lines.push_back((line.tooLong ? "!" : "") + std::string(line.bytes));
  }
  return lines;
}

class LineReaderCases : public testing::TestWithParam<ReadCase> {};

TEST_P(LineReaderCases, SplitsAtLineFeeds) {
  ChunkSource source(GetParam().chunks);
  EXPECT_EQ(ReadAll(source, GetParam().maxLine), GetParam().lines);
}

// With a limit of 8, "1234567\r\r\n" passes: the last CR belongs to the line end, which leaves
// seven digits and one CR. "1234567\r8\n" has nine bytes of content and is reported once as
// overlong, after which reading resumes behind its line feed. An exempt CR is still handed to the
// caller, and it is exempt at the end of the input too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReaderCases,
    testing::Values(
        ReadCase{"TwoLines", {"a\nb\n"}, 16, {"a", "b"}},
        ReadCase{"LastLineWithoutLineFeed", {"a\nb"}, 16, {"a", "b"}},
        // The buffer is compacted in the read that meets the end: the last line moves.
        ReadCase{"LastLineWithoutLineFeedAfterCompaction", {"a\nxyzw"}, 5, {"a", "xyzw"}},
        ReadCase{
            "LastLineAcrossReadsAfterCompaction", {"abc\n0123", "4567"}, 10, {"abc", "01234567"}},
        ReadCase{"NoInput", {}, 16, {}}, ReadCase{"EmptyLinesKept", {"\n\n"}, 16, {"", ""}},
        ReadCase{"LineAcrossReads", {"ab", "c\nd", "e\n"}, 16, {"abc", "de"}},
        ReadCase{"CarriageReturnLeftToCaller", {"a\r\n\r\n"}, 16, {"a\r", "\r"}},
        ReadCase{"NulBytesKept", {"a\0b\n"s}, 16, {"a\0b"s}},
        ReadCase{"LineOfExactlyTheLimit", {"12345678\nx\n"}, 8, {"12345678", "x"}},
        // The limit counts the content: a CR before the LF is no part of it.
        ReadCase{"LineOfTheLimitWithCarriageReturn", {"12345678\r\nx\n"}, 8, {"12345678\r", "x"}},
        ReadCase{"CarriageReturnOfALineOfTheLimitAcrossReads",
                 {"12345678\r", "\nx"},
                 8,
                 {"12345678\r", "x"}},
        ReadCase{"LastLineOfTheLimitWithCarriageReturn", {"12345678\r"}, 8, {"12345678\r"}},
        ReadCase{"OverlongBeforeCarriageReturn", {"123456789\r\nok\n"}, 8, {"!", "ok"}},
        ReadCase{"CarriageReturnInsideTheLineCounts", {"1234567\r8\nok\n"}, 8, {"!", "ok"}},
        ReadCase{"TwoCarriageReturnsAtTheEnd", {"1234567\r\r\nok\n"}, 8, {"1234567\r\r", "ok"}},
        ReadCase{"OverlongLineSkippedToItsEnd", {"123456789\nok\n"}, 8, {"!", "ok"}},
        ReadCase{
            "OverlongLineOverManyReads", {"0123", "4567", "89ab", "cdef", "\nok"}, 8, {"!", "ok"}},
        ReadCase{"OverlongLastLine", {"0123456789abc"}, 8, {"!"}},
        ReadCase{"OverlongLinesInARow", {"0123456789\n0123456789\nok"}, 8, {"!", "!", "ok"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two chunks of 1,048,576 bytes without a line feed form one line against a limit of 1000, so a
// single "!" is expected, not one for each read.
TEST(LineReader, SkipsAHugeLineWithoutHoldingIt) {
  const std::string huge(1 << 20, 'x');
  ChunkSource source({huge, huge, "\nnext\n"});
  const std::vector<std::string> lines = ReadAll(source, 1000);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "!");
  EXPECT_EQ(lines[1], "next");
}

TEST(LineReader, ManyLinesInUnevenReadsComeOutUnchanged) {
  // Lines of varying length in reads of varying size cross the buffer's compaction many times.
  std::string all;
  std::vector<std::string> expected;
  for (int i = 0; i < 50000; ++i) {
    // At most 36 letters and 5 digits, 41 bytes in all, so no line reaches the limit of 64 used
    // below. The number makes each line unique, so a lost or repeated line shows.
    expected.push_back(std::string(static_cast<std::size_t>(i % 37), char('a' + i % 26)) +
                       std::to_string(i));
    all += expected.back() + "\n";
  }
  std::vector<std::string> chunks;
  // The sizes run 1, 8, 57, 400, 2801 and so on. The + 1 keeps a size from being zero, which would
  // stop the loop from advancing, and substr shortens the last chunk.
  for (std::size_t at = 0, size = 1; at < all.size(); at += size, size = size * 7 % 100003 + 1) {
    chunks.push_back(all.substr(at, size));
  }
  ChunkSource source(chunks);
  EXPECT_EQ(ReadAll(source, 64), expected);
}

// The first chunk brings both "a" and "b", so after the first Next a whole line is still waiting;
// after the second the buffer is empty and each InputReady has to ask the source.
TEST(LineReader, InputIsReadyWhileALineIsBuffered) {
  ChunkSource source({"a\nb\n", "c\n"});
  LineReader reader(source);
  Line line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(reader.InputReady());
  EXPECT_EQ(source.readyCalls, 0) << "a buffered line needs no question to the source";

  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(reader.InputReady()) << "nothing buffered: the source decides";
  source.ready = true;
  EXPECT_TRUE(reader.InputReady());
  EXPECT_EQ(source.readyCalls, 2);
}

// The end counts as ready although source.ready is never set here.
TEST(LineReader, InputIsReadyAtTheEnd) {
  ChunkSource source({"a\n"});
  LineReader reader(source);
  Line line;
  ASSERT_TRUE(reader.Next(line));
  ASSERT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.InputReady());
}

}  // namespace
