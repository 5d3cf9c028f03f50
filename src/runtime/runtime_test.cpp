#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>

namespace quillmar::runtime {
namespace {

TEST(RuntimeTest, BlockingReturnsTheJobsValue) {
  Runtime runtime(2, 2);
  auto result = runtime.blocking([] { return 42; });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(*result, 42);
  EXPECT_TRUE(runtime.blocking([] {}).ok());
}

TEST(RuntimeTest, ReportsAJobThatThrowsAsAFailure) {
  Runtime runtime(2, 2);
  auto result = runtime.blocking([]() -> int { throw std::runtime_error("disk vanished"); });
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "Background task failed: disk vanished");
}

TEST(RuntimeTest, BlockingPoolGrowsSoWaitingJobsDoNotStarveOthers) {
  Runtime runtime(4, 8);
  // Four tasks each block in a job until all four jobs run at once: this only finishes when the
  // blocking pool gives every job its own thread.
  std::latch all_running(4);
  std::latch done(4);
  std::atomic<int> finished = 0;
  for (int i = 0; i < 4; ++i) {
    runtime.spawn([&] {
      auto result = runtime.blocking([&] { all_running.arrive_and_wait(); });
      if (result.ok()) ++finished;
      done.count_down();
    });
  }
  done.wait();
  EXPECT_EQ(finished, 4);
}

}  // namespace
}  // namespace quillmar::runtime
