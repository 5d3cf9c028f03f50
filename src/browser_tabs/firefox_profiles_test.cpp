#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "browser_tabs/firefox_tabs.h"
#include "browser_tabs/selected_root.h"
#include "browser_tabs/testing/session_files.h"

extern char** environ;

namespace quillmar::browser_tabs {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::write_profile;

constexpr char kNoSession[] =
    "Firefox hasn't saved an open session yet. Open a regular tab, wait a moment, then refresh. "
    "Session saving must be enabled.";

std::string session_with(const std::string& url) {
  return R"({"windows":[{"tabs":[{"index":1,"entries":[{"url":")" + url + R"("}]}]}]})";
}

void set_modified(const fs::path& file, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The one URL a result holds, or its message.
std::string outcome(const Result<TabResult>& result) {
  if (!result.ok()) return result.error();
  if (result->tabs.size() != 1) return "tabs: " + std::to_string(result->tabs.size());
  return result->tabs[0].url;
}

// The names in `folder` in the order the system lists them.
std::vector<std::string> listing_order(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* directory = ::opendir(folder.c_str());
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(directory);
  return names;
}

TEST(FirefoxProfilesTest, ReadsTheNewestProfile) {
  const TemporaryFolder root;
  set_modified(write_profile(root.path() / "old.default", session_with("https://old.test/")), 1000);
  set_modified(write_profile(root.path() / "new.default", session_with("https://new.test/")), 2000);
  fs::create_directories(root.path() / "empty.profile");
  testing::write_file(root.path() / "profiles.ini", "[General]\n");
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path())), "https://new.test/");
}

TEST(FirefoxProfilesTest, TakesTheLastListedOfEqualTimes) {
  const TemporaryFolder root;
  for (const char* name : {"a", "b", "c"}) {
    set_modified(
        write_profile(root.path() / name, session_with(std::string("https://") + name + ".test/")),
        5000);
  }
  const std::string last = listing_order(root.path()).back();
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path())), "https://" + last + ".test/");
}

TEST(FirefoxProfilesTest, ReadsARootThatIsItselfAProfile) {
  const TemporaryFolder root;
  write_profile(root.path(), session_with("https://self.test/"));
  set_modified(write_profile(root.path() / "newer", session_with("https://newer.test/")),
               9'000'000'000);
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path())), "https://self.test/");
}

TEST(FirefoxProfilesTest, PassesOverWhatIsNotAProfileWithASession) {
  const TemporaryFolder root;
  const TemporaryFolder elsewhere;
  write_profile(elsewhere.path() / "linked", session_with("https://linked.test/"));
  fs::create_symlink(elsewhere.path() / "linked", root.path() / "link");
  fs::create_directories(root.path() / "empty/sessionstore-backups/recovery.jsonlz4");  // a folder
  fs::create_directories(root.path() / "no-session/sessionstore-backups");
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path())), kNoSession);

  write_profile(root.path() / "real", session_with("https://real.test/"));
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path())), "https://real.test/");
}

TEST(FirefoxProfilesTest, ReportsARootThatCannotBeListed) {
  const TemporaryFolder root;
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path() / "missing")),
            firefox_tabs::access_error(ENOENT));
  testing::write_file(root.path() / "file", "x");
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path() / "file")),
            firefox_tabs::access_error(ENOTDIR));
}

TEST(FirefoxProfilesTest, ReportsASessionPathThatCannotBeExamined) {
  const TemporaryFolder root;
  // sessionstore-backups is a file: examining the session below it fails with ENOTDIR.
  testing::write_file(root.path() / "odd/sessionstore-backups", "x");
  EXPECT_EQ(outcome(firefox_tabs::read_profiles(root.path())),
            "Firefox session access was denied. Check file permissions, then retry.");
}

TEST(FirefoxProfilesTest, LooksForTheProfileRootsInOrder) {
  const TemporaryFolder home;
  const fs::path& h = home.path();
  EXPECT_EQ(firefox_tabs::default_profile_root(h), h / ".mozilla/firefox");
  fs::create_directories(h / ".var/app/org.mozilla.firefox/.mozilla/firefox");
  EXPECT_EQ(firefox_tabs::default_profile_root(h),
            h / ".var/app/org.mozilla.firefox/.mozilla/firefox");
  fs::create_directories(h / "snap/firefox/common/.mozilla/firefox");
  EXPECT_EQ(firefox_tabs::default_profile_root(h), h / "snap/firefox/common/.mozilla/firefox");
  fs::create_directories(h / ".config/mozilla/firefox");
  EXPECT_EQ(firefox_tabs::default_profile_root(h), h / ".config/mozilla/firefox");
  fs::create_directories(h / ".mozilla/firefox");
  EXPECT_EQ(firefox_tabs::default_profile_root(h), h / ".mozilla/firefox");
}

// A process with a name of our choosing (a copy of sleep), ended with the test.
class StandIn {
 public:
  explicit StandIn(const fs::path& folder, const std::string& name) {
    const fs::path program = folder / name;
    fs::copy_file("/bin/sleep", program);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("300"), nullptr};
    if (::posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  ~StandIn() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

 private:
  pid_t pid_ = -1;
};

class FirefoxReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    selected_root::clear_for_testing();
    const char* home = std::getenv("HOME");
    if (home != nullptr) saved_home_ = home;
    ::setenv("HOME", home_.path().c_str(), 1);
    // A name of its own, so that a real browser running meanwhile changes nothing here.
    name_ = "qf" + std::to_string(::getpid());  // process names keep 15 bytes
    check_ = {"/usr/bin/pgrep", name_ + "|" + name_ + "-esr"};
  }
  void TearDown() override {
    selected_root::clear_for_testing();
    if (saved_home_) {
      ::setenv("HOME", saved_home_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
  }

  TemporaryFolder home_;
  TemporaryFolder programs_;
  std::optional<std::string> saved_home_;
  std::string name_;
  firefox_tabs::RunningCheck check_;
};

TEST_F(FirefoxReadTest, AnswersNotRunningWithoutTouchingFiles) {
  write_profile(home_.path() / ".mozilla/firefox/p", "not a session file");
  const auto result = firefox_tabs::read(check_);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(*result, (TabResult{{}, false, 0}));
}

TEST_F(FirefoxReadTest, ReadsTheDefaultRootWhileRunning) {
  write_profile(home_.path() / ".config/mozilla/firefox/p", session_with("https://default.test/"));
  const StandIn firefox(programs_.path(), name_ + "-esr");
  EXPECT_EQ(outcome(firefox_tabs::read(check_)), "https://default.test/");
}

TEST_F(FirefoxReadTest, PrefersTheChosenRoot) {
  write_profile(home_.path() / ".mozilla/firefox/p", session_with("https://default.test/"));
  const TemporaryFolder chosen;
  write_profile(chosen.path() / "q", session_with("https://chosen.test/"));
  ASSERT_TRUE(selected_root::store(chosen.path()).ok());
  const StandIn firefox(programs_.path(), name_);
  EXPECT_EQ(outcome(firefox_tabs::read(check_)), "https://chosen.test/");
}

TEST_F(FirefoxReadTest, NeedsHome) {
  ::unsetenv("HOME");
  const StandIn firefox(programs_.path(), name_);
  EXPECT_EQ(outcome(firefox_tabs::read(check_)), "Cannot find the Firefox profile directory.");
}

TEST_F(FirefoxReadTest, ReportsARunningCheckThatFails) {
  constexpr char kCannotCheck[] = "Cannot check whether Firefox is running.";
  EXPECT_EQ(outcome(firefox_tabs::read({"/nonexistent/pgrep", name_})), kCannotCheck);
  EXPECT_EQ(outcome(firefox_tabs::read({"/usr/bin/pgrep", "("})), kCannotCheck);  // exit 2
}

TEST_F(FirefoxReadTest, KnowsDebiansFirefoxByItsProcessName) {
  write_profile(home_.path() / ".mozilla/firefox/p", session_with("https://esr.test/"));
  const StandIn firefox(programs_.path(), "firefox-esr");
  EXPECT_EQ(outcome(firefox_tabs::read()), "https://esr.test/");
}

}  // namespace
}  // namespace quillmar::browser_tabs
