#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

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

TEST(RuntimeTest, ManyCommandsWaitAtOnceWithoutHoldingUpOthers) {
  // As many commands as a page may start together, each waiting in its blocking job (a panel, a
  // slow launch) until all of them wait: far more than the machine has cores.
  constexpr int kWaiting = 24;
  Runtime runtime;
  std::mutex mutex;
  std::condition_variable changed;
  int waiting = 0;
  bool released = false;
  for (int i = 0; i < kWaiting; ++i) {
    runtime.spawn([&] {
      (void)runtime.blocking([&] {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [&] { return released || waiting == kWaiting; });
      });
    });
  }
  bool all_waited;
  {
    std::unique_lock lock(mutex);
    // Only a runtime that cannot run them all at once ever reaches this bound.
    all_waited =
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return waiting == kWaiting; });
    released = true;
  }
  changed.notify_all();
  runtime.stop();
  EXPECT_TRUE(all_waited) << waiting << " of " << kWaiting << " commands could wait at once";
}

TEST(RuntimeTest, AThreadThatCannotStartLeavesNothingQueued) {
  // The second thread the runtime asks for is refused.
  std::atomic<int> started = 0;
  auto start_thread = [&started](std::function<void()> body) {
    if (++started == 2)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  };
  Runtime runtime(4, 4, start_thread);
  std::atomic<bool> late_run = false;
  {
    // The first task holds its thread, so the second needs a thread of its own.
    std::promise<void> release;
    runtime.spawn([future = release.get_future().share()] { future.wait(); });
    auto refused = [&] {
      try {
        runtime.spawn([&late_run] { late_run = true; });
        return false;
      } catch (const std::system_error&) {
        return true;
      }
    }();
    EXPECT_TRUE(refused);
    release.set_value();
  }
  // The refused task was not queued: nothing runs it later, once a thread frees up.
  auto after = runtime.blocking([] { return 1; });
  runtime.stop();
  EXPECT_FALSE(late_run);
  EXPECT_TRUE(after.ok());
}

TEST(RuntimeTest, StoppingDestroysQueuedWorkUnrunAndRefusesNewWork) {
  WorkerPool pool(1);
  std::promise<void> release;
  std::promise<void> running;
  pool.submit([&running, future = release.get_future().share()] {
    running.set_value();
    future.wait();
  });
  running.get_future().wait();
  auto queued = std::make_shared<int>(0);
  auto late = std::make_shared<int>(0);
  bool ran = false;
  pool.submit([queued, &ran] { ran = true; });
  std::thread stopping([&pool] { pool.stop(); });
  // The queued job is destroyed by the stop while the running one still holds its thread.
  while (queued.use_count() > 1) std::this_thread::yield();
  release.set_value();
  stopping.join();
  pool.submit([late, &ran] { ran = true; });
  EXPECT_EQ(late.use_count(), 1);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quillmar::runtime
