/*
 * Tests the picker command with a queue in place of the main thread and a panel that answers at
 * once. Where a job is posted, `select_folders` runs on a second thread and waits, while the test
 * thread takes the job from the queue and either runs it or throws it away. This makes both the
 * normal answer and the closed picker repeatable without a window or timing assumptions.
 */
#include "folder_selection/select_folders.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::folder_selection {
namespace {

using testing::FakeBookmarkService;
using testing::ScopedEnvironment;

// A main thread for tests: posted jobs queue up until the test's own (main) thread runs them,
// or are dropped unrun.
class QueueMainThread : public runtime::MainThread {
 public:
  // With `refuse` set, nothing is queued, which stands for a main thread that no longer takes
  // work.
  bool post(std::function<void()> work) override {
    if (refuse) return false;
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(work));
    posted_.notify_all();
    return true;
  }
  // Waits until a job has been posted, so a test need not know how far the other thread has come.
  // The job is moved out of the queue, which makes the caller its owner and lets it run after the
  // lock is released.
  std::function<void()> next_job() {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [this] { return !jobs_.empty(); });
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
  }
  bool refuse = false;

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> jobs_;
};

// Hands back the preset `result` whatever options it is given.
class FakePanel : public FolderPanel {
 public:
  FolderPanelResult run(const FolderPanelOptions&) override { return result; }
  FolderPanelResult result;
};

// Builds requests with the ids "0", "1" and so on, all for the same path; only their number
// matters here.
SelectFoldersParams existing_folders(int count) {
  SelectFoldersParams params;
  for (int i = 0; i < count; ++i) {
    params.existing.push_back({std::to_string(i), {"/x", std::nullopt, false}});
  }
  return params;
}

class SelectFoldersTest : public ::testing::Test {
 protected:
  SelectFoldersTest() { environment_.unset("APP_SANDBOX_CONTAINER_ID"); }

  ScopedEnvironment environment_;
  runtime::Runtime runtime_{2, 2};
  QueueMainThread main_thread_;
  FakePanel panel_;
  FakeBookmarkService bookmarks_;
};

TEST_F(SelectFoldersTest, SelectFoldersRunsThePanelOnTheMainThread) {
  quillmar::testing::TempFolder temp;
  std::filesystem::create_directory(temp / "chosen");
  panel_.result.uris = {file_url_from_path((temp / "chosen").string()).href()};
  // The command blocks until the posted job has answered. Called on this thread, it would wait
  // forever for a job that only this thread runs.
  auto reply = std::async(std::launch::async, [&] {
    return select_folders({}, runtime_, &main_thread_, &panel_, bookmarks_);
  });
  main_thread_.next_job()();  // this test's thread is the process's main thread
  const auto result = reply.get();
  ASSERT_TRUE(result.ok()) << result.error();
  const std::string chosen = (temp / "chosen").string();
  // No folders existed beforehand, so the chosen one has no `existingId` member.
  EXPECT_EQ(
      *result,
      (OrderedJson{{"folders", OrderedJson::array({{{"path", chosen},
                                                    {"bookmark", base64::encode("plain:" + chosen)},
                                                    {"securityScoped", false},
                                                    {"name", "chosen"}}})},
                   {"warnings", OrderedJson::array()},
                   {"canceled", false}}));
}

TEST_F(SelectFoldersTest, SelectFoldersFailsWhenThePickerCannotRun) {
  const auto thirty_one = existing_folders(31);
  const auto none = existing_folders(0);

  // Refused before anything is posted, so the queue stays empty for the later steps of this test.
  auto too_many = select_folders(thirty_one, runtime_, &main_thread_, &panel_, bookmarks_);
  ASSERT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error(), "Use at most 30 folders");

  // A headless run fails with the same message as a main thread that refuses the job.
  auto headless = select_folders(none, runtime_, nullptr, nullptr, bookmarks_);
  ASSERT_FALSE(headless.ok());
  EXPECT_EQ(headless.error(), "Cannot open the folder picker");

  main_thread_.refuse = true;
  auto refused = select_folders(none, runtime_, &main_thread_, &panel_, bookmarks_);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "Cannot open the folder picker");
  // Posting has to work again for the last case, which needs a job in the queue.
  main_thread_.refuse = false;

  auto dropped = std::async(std::launch::async, [&] {
    return select_folders(none, runtime_, &main_thread_, &panel_, bookmarks_);
  });
  // Assigning null to the returned function destroys the job and the sender captured in it. That
  // was the last sender, so the waiting worker wakes up without a value.
  main_thread_.next_job() = nullptr;  // the job is dropped without running
  const auto closed = dropped.get();
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), "Folder picker was closed");
}

}  // namespace
}  // namespace quillmar::folder_selection
