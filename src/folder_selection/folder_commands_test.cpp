/*
 * Runs the folder commands end to end with a scripted panel, a fake bookmark service and a main
 * thread whose jobs the test takes by hand. Because select_folders() blocks until its job has run
 * or been destroyed, tests that get as far as posting call it through std::async and handle the
 * job on their own thread. Arguments go through the real command table, and replies are compared
 * as whole JSON values.
 */
#include "folder_selection/folder_commands.h"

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
  // A refused job is not stored, so it is destroyed along with the sender it holds.
  bool post(std::function<void()> work) override {
    if (refuse) return false;
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(work));
    posted_.notify_all();
    return true;
  }
  // Waits until a job has been posted, which lets a test call it right after starting the command
  // on another thread. The job leaves the queue, so the caller alone decides whether it runs or is
  // destroyed.
  std::function<void()> next_job() {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [this] { return !jobs_.empty(); });
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
  }
  // Read without the lock, so it is changed only while no other thread can be posting.
  bool refuse = false;

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> jobs_;
};

// Answers at once with the result the test has set and ignores the options.
class FakePanel : public FolderPanel {
 public:
  FolderPanelResult run(const FolderPanelOptions&) override { return result; }
  FolderPanelResult result;
};

// `command` must be in the command table, as the lookup is dereferenced directly. EXPECT is used
// because ASSERT cannot return from a function with a value.
commands::Arguments arguments_for(std::string_view command, const Json& object) {
  auto arguments = commands::Arguments::extract(*commands::find_command(command), object);
  EXPECT_TRUE(arguments.ok());
  return std::move(arguments).value();
}

// The ids differ and the path is the same throughout. With 31 entries the limit of 30 is exceeded
// by one, and the commands refuse that before looking at "/x".
Json existing_folders(int count) {
  Json existing = Json::array();
  for (int i = 0; i < count; ++i) existing.push_back({{"id", std::to_string(i)}, {"path", "/x"}});
  return existing;
}

// With the sandbox variable unset, the bookmarks in the expected replies are plain ones.
class FolderCommandsTest : public ::testing::Test {
 protected:
  FolderCommandsTest() { environment_.unset("APP_SANDBOX_CONTAINER_ID"); }

  ScopedEnvironment environment_;
  runtime::Runtime runtime_{2, 2};
  QueueMainThread main_thread_;
  FakePanel panel_;
  FakeBookmarkService bookmarks_;
};

TEST_F(FolderCommandsTest, SelectFoldersRunsThePanelOnTheMainThread) {
  quillmar::testing::TempFolder temp;
  std::filesystem::create_directory(temp / "chosen");
  panel_.result.uris = {file_url_from_path((temp / "chosen").string()).href()};
  const auto arguments = arguments_for("select_folders", {{"existing", Json::array()}});
  // Calling select_folders() directly would block this thread, which is the one that has to run
  // the posted job.
  auto reply = std::async(std::launch::async, [&] {
    return select_folders(arguments, runtime_, &main_thread_, &panel_, bookmarks_);
  });
  main_thread_.next_job()();  // this test's thread is the process's main thread
  const auto result = reply.get();
  ASSERT_TRUE(result.ok()) << result.error();
  const std::string chosen = (temp / "chosen").string();
  EXPECT_EQ(*result,
            (OrderedJson{{"folders", OrderedJson::array({{{"path", chosen},
                                                          {"bookmark", base64::encode("plain:" + chosen)},
                                                          {"securityScoped", false},
                                                          {"name", "chosen"}}})},
                         {"warnings", OrderedJson::array()},
                         {"canceled", false}}));
}

TEST_F(FolderCommandsTest, SelectFoldersFailsWhenThePickerCannotRun) {
  const auto thirty_one = arguments_for("select_folders", {{"existing", existing_folders(31)}});
  const auto none = arguments_for("select_folders", {{"existing", Json::array()}});

  // The count is checked before anything is posted, so this can be called directly without a job
  // being left to run.
  auto too_many = select_folders(thirty_one, runtime_, &main_thread_, &panel_, bookmarks_);
  ASSERT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error(), "Use at most 30 folders");

  auto headless = select_folders(none, runtime_, nullptr, nullptr, bookmarks_);
  ASSERT_FALSE(headless.ok());
  EXPECT_EQ(headless.error(), "Cannot open the folder picker");

  // A refusing main thread gives the same message as a missing one, and the call returns without
  // waiting.
  main_thread_.refuse = true;
  auto refused = select_folders(none, runtime_, &main_thread_, &panel_, bookmarks_);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "Cannot open the folder picker");
  main_thread_.refuse = false;

  auto dropped = std::async(std::launch::async, [&] {
    return select_folders(none, runtime_, &main_thread_, &panel_, bookmarks_);
  });
  // Assigning null to the returned function destroys the job and the last sender in it, which ends
  // the wait with no value.
  main_thread_.next_job() = nullptr;  // the job is dropped without running
  const auto closed = dropped.get();
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), "Folder picker was closed");
}

// The messages name the argument, the command and the index of the entry. An optional field may be
// left out, but a null `securityScoped` counts as a wrong type.
TEST_F(FolderCommandsTest, ChecksTheShapeOfFolderRequests) {
  struct Case {
    const char* description;
    Json folders;
    const char* expected;
  } cases[] = {
      {"missing id", Json::array({{{"path", "/x"}}}),
       "invalid args `folders` for command `inspect_folders`: entry 0: missing field `id`"},
      {"missing path", Json::array({{{"id", "a"}}}),
       "invalid args `folders` for command `inspect_folders`: entry 0: missing field `path`"},
      {"null securityScoped",
       Json::array({{{"id", "a"}, {"path", "/x"}, {"securityScoped", nullptr}}}),
       "invalid args `folders` for command `inspect_folders`: entry 0: invalid type for "
       "`securityScoped`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto status =
        check_inspect_folders_arguments(arguments_for("inspect_folders", {{"folders", c.folders}}));
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), c.expected);
  }
  // 31 entries have a valid shape; the limit is applied only when the command runs.
  EXPECT_TRUE(check_select_folders_arguments(
                  arguments_for("select_folders", {{"existing", existing_folders(31)}}))
                  .ok());
}

// A missing folder does not fail the command: it comes back as a status with its own `error`, and
// the name is still derived from the path.
TEST_F(FolderCommandsTest, InspectFoldersAnswersWithStatuses) {
  const auto arguments =
      arguments_for("inspect_folders",
                    {{"folders", Json::array({{{"id", "a"}, {"path", "/nonexistent-quillmar"}}})}});
  const auto result = inspect_folders(arguments, runtime_, bookmarks_);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(*result, OrderedJson::array({{{"id", "a"},
                                   {"path", "/nonexistent-quillmar"},
                                   {"securityScoped", false},
                                   {"name", "nonexistent-quillmar"},
                                   {"error",
                                    "Folder is missing. Choose it again or remove it "
                                    "from this workspace."}}}));

  // inspect_folders() has no count check of its own, so this message arrives through the inner
  // Result of inspect().
  const auto too_many = inspect_folders(
      arguments_for("inspect_folders", {{"folders", existing_folders(31)}}), runtime_, bookmarks_);
  ASSERT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error(), "Use at most 30 folders");
}

}  // namespace
}  // namespace quillmar::folder_selection
