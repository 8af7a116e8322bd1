/*
 * Checks that wide program arguments become UTF-8 in the shape main expects, reading the same
 * conversion as strings and as a null-terminated argv.
 */
#include "winsys/Utf8Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8Arguments, ConvertsEachArgumentToUtf8) {
  const std::vector<const wchar_t*> wide = {
      L"kestrin-batch.exe",
      L"z\u00e4hlung \u4e2d.tsv",  // beyond any ANSI code page
      L"\U0001F600",               // a surrogate pair
      L"a\xD800z",                 // a lone surrogate
      L"",
  };
  winsys::Utf8Arguments arguments(static_cast<int>(wide.size()), wide.data());
  // The lone D800 is encoded by the ordinary three-byte pattern as ED A0 80, so it stays distinct
  // from other arguments.
  const std::vector<std::string> expected = {
      "kestrin-batch.exe",
      "z\xc3\xa4hlung \xe4\xb8\xad.tsv",
      "\xf0\x9f\x98\x80",
      "a\xed\xa0\x80z",  // kept, not replaced
      "",
  };
  EXPECT_EQ(arguments.Texts(), expected);
  ASSERT_EQ(arguments.Count(), static_cast<int>(expected.size()));
  char** argv = arguments.Values();
  for (int i = 0; i < arguments.Count(); ++i) {
    EXPECT_EQ(std::string(argv[i]), expected[static_cast<std::size_t>(i)]) << i;
  }
  // As in C, the entry after the last argument must be null.
  EXPECT_EQ(argv[arguments.Count()], nullptr);
}

TEST(Utf8Arguments, NoArgumentsLeavesOnlyTheTerminator) {
  // With a count of zero the null array must not be read, yet Values still needs one entry.
  winsys::Utf8Arguments arguments(0, nullptr);
  EXPECT_EQ(arguments.Count(), 0);
  EXPECT_EQ(arguments.Values()[0], nullptr);
}

}  // namespace
