/*
 * Tests a byte buffer that stands in front of a C stream, by comparing what has reached a
 * temporary file with what was appended. The cases cover when bytes leave the buffer, how UTF-16
 * text is encoded, and when a refused write is reported.
 */
#include "batch/OutputBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TempFile.h"

namespace {

using batch::OutputBuffer;

using batch_test::Contents;
using batch_test::File;

TEST(OutputBuffer, HoldsBytesUntilFlushedOrFull) {
  const File file(std::tmpfile());
  ASSERT_TRUE(file);
  OutputBuffer out(file.get(), 8);
  out.Append(std::string_view("abc"));
  EXPECT_EQ(Contents(file.get()), "");
  // Three bytes stay below the limit of 8; five more make exactly 8, so the write is due at the
  // limit and not only past it.
  out.Append(std::string_view("defgh"));
  EXPECT_EQ(Contents(file.get()), "abcdefgh") << "reaching the limit writes";
  out.Append(std::string_view("i"));
  out.Flush();
  EXPECT_EQ(Contents(file.get()), "abcdefghi");
  EXPECT_FALSE(out.Failed());
}

TEST(OutputBuffer, EncodesUtf16AsUtf8) {
  const File file(std::tmpfile());
  ASSERT_TRUE(file);
  {
    OutputBuffer out(file.get());
    out.Append(std::u16string_view(u"12\t\u00B7\tx\U0001F50C\t"));
  }  // the destructor flushes
  EXPECT_EQ(Contents(file.get()), "12\t\xC2\xB7\tx\xF0\x9F\x94\x8C\t");
}

TEST(OutputBuffer, ReportsAFailedWrite) {
  // A stream opened for reading refuses writes.
  const File file(std::tmpfile());
  ASSERT_TRUE(file);
  const std::string path = "/proc/self/fd/" + std::to_string(fileno(file.get()));
  const File readOnly(std::fopen(path.c_str(), "r"));
  ASSERT_TRUE(readOnly);
  OutputBuffer out(readOnly.get());
  out.Append(std::string_view("lost"));
  // The four bytes are still only buffered, so nothing has been refused yet.
  EXPECT_FALSE(out.Failed());
  out.Flush();
  EXPECT_TRUE(out.Failed());
  EXPECT_NE(out.Error(), 0);
}

}  // namespace
