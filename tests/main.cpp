#include <gtest/gtest.h>

#include <cstdio>

// A run that tested nothing is not a pass: a filter that matches no test, or a test that skips
// (its precondition was not met), fails the program, so CTest cannot report a green test that
// did not run.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (testing::GTEST_FLAG(list_tests)) {
    return result;
  }
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  if (run.test_to_run_count() == 0) {
    std::fprintf(stderr, "No test ran: the filter matches none.\n");
    return 1;
  }
  if (run.skipped_test_count() > 0) {
    std::fprintf(stderr, "%d test(s) skipped: a skipped test counts as a failure.\n",
                 run.skipped_test_count());
    return 1;
  }
  return result;
}
