#include "batch/BatchRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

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
    if (n == 0)
      throw std::system_error(EIO, std::generic_category());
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

}  // namespace
