#include "batch/BatchRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ChunkSource.h"
#include "TempFile.h"

namespace {

using batch::BatchRun;
using batch::OutputBuffer;
using batch_test::ChunkSource;

using batch_test::Contents;
using batch_test::File;

// Gives its chunks, then fails as a disk or a network file system can.
class FailingSource : public ChunkSource {
 public:
  using ChunkSource::ChunkSource;
  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t n = ChunkSource::Read(data, size);
    if (n == 0) {
      throw std::system_error(EIO, std::generic_category());
    }
    return n;
  }
};

TEST(BatchRun, AnInputThatCannotBeReadFailsTheRunAndTheNextInputGoesOn) {
  const File out(std::tmpfile());
  const File err(std::tmpfile());
  ASSERT_TRUE(out && err);
  bool succeeded = true;
  {
    OutputBuffer outBuffer(out.get());
    OutputBuffer errBuffer(err.get());
    BatchRun run(u"/usr/bin/kestrin-batch", outBuffer, errBuffer);
    FailingSource broken({"12\t\t4\n5\t"});
    run.ReadInput(broken, "broken.tsv");
    ChunkSource next({"\t36\t4\n"});
    run.ReadInput(next, "next.tsv");
    succeeded = run.Succeeded();
  }
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(Contents(out.get()),
            "Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t\r\n12\t36\t4\t3\t");
  EXPECT_EQ(Contents(err.get()), "kestrin-batch: broken.tsv: Input/output error\n");
}

// The window's list ends after so many rows; the batch keeps no list and goes on, in both
// output forms, with failing lines among the rows.
TEST(BatchRun, GoesOnPastTheEndOfTheWindowsList) {
  const std::string input = "12\t\t4\n5\t\t0\n5\t\t2\n\t36\t4\n1\t\t1\n2\t\t1\n";
  const std::string rows =
      "12\t36\t4\t3\t\r\n5\t12.5\t2\t2.5\t\r\n12\t36\t4\t3\t\r\n1\t1\t1\t1\t\r\n2\t4\t1\t2\t";
  for (const batch::OutputForm form : {batch::OutputForm::kExport, batch::OutputForm::kRows}) {
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    ASSERT_TRUE(out && err);
    {
      OutputBuffer outBuffer(out.get());
      OutputBuffer errBuffer(err.get());
      BatchRun run(u"/usr/bin/kestrin-batch", outBuffer, errBuffer, form, 2);
      ChunkSource source({input});
      run.ReadInput(source, "standard input");
      // Two rows in each of the first two windows, the fifth in a third.
      EXPECT_EQ(run.WindowsUsed(), 3);
    }
    EXPECT_EQ(Contents(out.get()), form == batch::OutputForm::kExport
                                       ? "Volts\tWatts\tOhms\tAmperes\t\r\n" + rows
                                       : rows + "\r\n");
    EXPECT_EQ(Contents(err.get()), "line 2: Floating point division by zero.\n");
  }
}

// What the runs of some parts write together, each part run apart under --rows as GNU parallel
// runs it; error lines without their line numbers, which count the lines of each part.
struct JoinedRows {
  std::string rows;
  std::string messages;
  bool succeeded = true;
};

JoinedRows RunPartsAsRows(const std::vector<std::string_view>& parts) {
  JoinedRows joined;
  for (const std::string_view part : parts) {
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    EXPECT_TRUE(out && err);
    {
      OutputBuffer outBuffer(out.get());
      OutputBuffer errBuffer(err.get());
      BatchRun run(u"/usr/bin/kestrin-batch", outBuffer, errBuffer, batch::OutputForm::kRows);
      ChunkSource source({std::string(part)});
      run.ReadInput(source, "standard input");
      joined.succeeded = joined.succeeded && run.Succeeded();
    }
    joined.rows += Contents(out.get());
    const std::string errors = Contents(err.get());
    for (std::size_t start = 0; start < errors.size();) {
      const std::size_t end = errors.find('\n', start) + 1;
      const std::string_view line = std::string_view(errors).substr(start, end - start);
      joined.messages += line.substr(line.find(": ") + 2);
      start = end;
    }
  }
  return joined;
}

struct JoinCase {
  const char* name;
  std::string input;
};

class RowsPartsCases : public testing::TestWithParam<JoinCase> {};

// Whichever line boundary an input is cut at, its parts give the rows, the failures and the
// status of one run: the start of a part is no start of input.
TEST_P(RowsPartsCases, JoinIntoOneRunWhereverTheInputIsCut) {
  const std::string_view input = GetParam().input;
  const JoinedRows whole = RunPartsAsRows({input});
  for (std::size_t cut = input.find('\n'); cut != std::string_view::npos;
       cut = input.find('\n', cut + 1)) {
    const JoinedRows joined = RunPartsAsRows({input.substr(0, cut + 1), input.substr(cut + 1)});
    EXPECT_EQ(joined.rows, whole.rows) << "cut after byte " << cut;
    EXPECT_EQ(joined.messages, whole.messages) << "cut after byte " << cut;
    EXPECT_EQ(joined.succeeded, whole.succeeded) << "cut after byte " << cut;
  }
}

const std::string kHeader = "Volts\tWatts\tOhms\tAmperes\t";

INSTANTIATE_TEST_SUITE_P(
    Inputs, RowsPartsCases,
    testing::Values(JoinCase{"ByteOrderMarkOnALaterLine",
                             "12\t\t4\n\xEF\xBB\xBF"
                             "5\t\t2\n"},
                    JoinCase{"HeadersOnLaterLines", "12\t\t4\r\n" + kHeader +
                                                        "\r\n5\t\t2\r\n\xEF\xBB\xBF" + kHeader +
                                                        "\n\t36\t4\n"},
                    JoinCase{"ByteOrderMarksAloneAndAtTheStart",
                             "\xEF\xBB\xBF\n12\t\t4\n\xEF\xBB\xBF\r\n\n5\t\t0\n5\t\t2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
