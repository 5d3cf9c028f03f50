#include "browser_tabs/authorize_firefox_tabs.h"

#include <gtest/gtest.h>

#include <thread>

#include "browser_tabs/selected_root.h"
#include "browser_tabs/testing/session_files.h"
#include "folder_selection/folder_url.h"
#include "folder_selection/testing/scoped_environment.h"

namespace quillmar::browser_tabs {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::write_profile;

// Runs each posted job at once on the posting thread, or drops it, or refuses it.
class InlineMainThread : public runtime::MainThread {
 public:
  enum class Mode { kRun, kDrop, kRefuse };
  explicit InlineMainThread(Mode mode = Mode::kRun) : mode_(mode) {}
  bool post(std::function<void()> work) override {
    if (mode_ == Mode::kRefuse) return false;
    if (mode_ == Mode::kRun) work();
    return true;
  }

 private:
  Mode mode_;
};

class FakePanel : public folder_selection::FolderPanel {
 public:
  folder_selection::FolderPanelResult run(
      const folder_selection::FolderPanelOptions& options) override {
    shown = options;
    return result;
  }
  void choose(const fs::path& folder) {
    result = {false, {folder_selection::file_url_from_path(folder.string()).href()}};
  }
  folder_selection::FolderPanelResult result;
  std::optional<folder_selection::FolderPanelOptions> shown;
};

std::string session_with(const std::string& url) {
  return R"({"windows":[{"tabs":[{"index":1,"entries":[{"url":")" + url + R"("}]}]}]})";
}

class AuthorizeFirefoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    selected_root::clear_for_testing();
    environment_.set("HOME", home_.path().string());
  }
  void TearDown() override { selected_root::clear_for_testing(); }

  std::string command(InlineMainThread::Mode mode = InlineMainThread::Mode::kRun) {
    InlineMainThread main_thread(mode);
    auto reply = authorize_firefox_tabs(runtime_, &main_thread, &panel_);
    return reply.ok() ? reply->text() : reply.error();
  }

  folder_selection::testing::ScopedEnvironment environment_;
  TemporaryFolder home_;
  TemporaryFolder chosen_;
  FakePanel panel_;
  runtime::Runtime runtime_{1, 1};
};

TEST_F(AuthorizeFirefoxTest, ShowsThePanelAtTheFirstProfileRoot) {
  panel_.result.canceled = true;
  EXPECT_EQ(command(), "null");
  ASSERT_TRUE(panel_.shown);
  EXPECT_EQ(panel_.shown->prompt, "Allow Access");
  EXPECT_EQ(panel_.shown->message,
            "Select the Firefox folder to read its saved open tabs. Quillmar does not import "
            "passwords, history, or private tabs.");
  EXPECT_FALSE(panel_.shown->multiple_selection);
  EXPECT_TRUE(panel_.shown->choose_directories);
  EXPECT_FALSE(panel_.shown->choose_files);
  EXPECT_EQ(panel_.shown->starting_folder, home_.path().string());

  fs::create_directories(home_.path() / ".config/mozilla/firefox");
  command();
  EXPECT_EQ(panel_.shown->starting_folder, (home_.path() / ".config/mozilla/firefox").string());
}

TEST_F(AuthorizeFirefoxTest, ReadsTheChosenFolderAndRemembersIt) {
  struct Case {
    const char* description;
    fs::path chosen;  // below chosen_
    fs::path stored;  // below chosen_
  };
  write_profile(chosen_.path() / "firefox/Profiles/a.default", session_with("https://a.test/"));
  const Case cases[] = {
      {"the Firefox folder: its Profiles folder", "firefox", "firefox/Profiles"},
      {"the Profiles folder", "firefox/Profiles", "firefox/Profiles"},
      {"one profile", "firefox/Profiles/a.default", "firefox/Profiles/a.default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    selected_root::clear_for_testing();
    panel_.choose(chosen_.path() / c.chosen);
    const std::string reply = command();
    EXPECT_NE(reply.find(R"("url":"https://a.test/")"), std::string::npos) << reply;
    EXPECT_NE(reply.find(R"("running":true)"), std::string::npos);
    const auto stored = selected_root::load();
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(**stored, chosen_.path() / c.stored);
  }
}

TEST_F(AuthorizeFirefoxTest, KeepsTheStoredRootWhenNothingIsRead) {
  write_profile(chosen_.path() / "first", session_with("https://first.test/"));
  panel_.choose(chosen_.path() / "first");
  command();
  fs::create_directories(chosen_.path() / "empty/profile");
  panel_.choose(chosen_.path() / "empty");
  EXPECT_EQ(command(),
            "Firefox hasn't saved an open session yet. Open a regular tab, wait a moment, then "
            "refresh. Session saving must be enabled.");
  panel_.result = {true, {}};
  EXPECT_EQ(command(), "null");
  EXPECT_EQ(**selected_root::load(), chosen_.path() / "first");

  write_profile(chosen_.path() / "second", session_with("https://second.test/"));
  panel_.choose(chosen_.path() / "second");
  command();
  EXPECT_EQ(**selected_root::load(), chosen_.path() / "second");
}

TEST_F(AuthorizeFirefoxTest, AnswersEachFailureWithItsMessage) {
  panel_.result = {false, {}};
  EXPECT_EQ(command(), "No Firefox folder selected.");
  panel_.result = {false, {"https://example.org/"}};
  EXPECT_EQ(command(), "Cannot read the selected folder.");
  EXPECT_EQ(command(InlineMainThread::Mode::kRefuse), "Cannot open Firefox access picker.");
  EXPECT_EQ(command(InlineMainThread::Mode::kDrop), "Firefox access picker was closed.");
  environment_.unset("HOME");
  EXPECT_EQ(command(), "Cannot find Firefox's folder.");
  std::string off_main;
  std::thread([&] {
    auto answer = authorize(panel_);
    off_main = answer.ok() ? "ok" : answer.error();
  }).join();
  EXPECT_EQ(off_main, "Firefox's access picker must open on the main thread.");
}

}  // namespace
}  // namespace quillmar::browser_tabs
