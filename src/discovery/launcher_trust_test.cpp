/*
 * Runs the trust check against real files in a temporary home, with the environment pointed at it
 * so that the application folders are the test's own. The fixture saves the variables it changes
 * and restores them afterwards. One table covers which paths are accepted, and further tests cover
 * a foreign owner and the exact refusal texts.
 */
#include "discovery/launcher_trust.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

// A home with its own application folder, a system data folder and a download folder.
class LauncherTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name back into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/launcher-trust-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The temporary folder may itself be reached through a link; resolving it lets the expected
    // messages match the real paths in the answers.
    root_ = fs::canonical(pattern);
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, distinct from an empty one, so that TearDown can
      // unset it again.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", root_.c_str(), 1);
    // Unset, the user's data folder falls back to .local/share below HOME; a value inherited from
    // the caller would lead out of the temporary home.
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_DATA_DIRS", (root_ / "system").c_str(), 1);
    for (const char* folder : {".local/share/applications", "system/applications/vendor",
                               "Applications/Pad.app", "Downloads/Evil.app"}) {
      fs::create_directories(root_ / folder);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    fs::remove_all(root_);
  }
  // Writes a minimal desktop entry. Its parent folder must exist already, and the mode is set
  // afterwards in full, so the umask has no say in it.
  fs::path entry(const std::string& relative, fs::perms mode) {
    const fs::path path = root_ / relative;
    std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=X\nExec=/bin/true\n";
    fs::permissions(path, mode);
    return path;
  }

  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// These are modes 0640 and 0740: the two differ only in the owner's executable bit, the one the
// check reads.
constexpr auto kPlain = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
constexpr auto kExecutable = kPlain | fs::perms::owner_exec;

TEST_F(LauncherTrustTest, TrustsWhatIsInstalledOrMarkedAndNothingElse) {
  const auto user_entry = entry(".local/share/applications/notes.desktop", kPlain);
  const auto system_entry = entry("system/applications/vendor/tool.desktop", kPlain);
  const auto downloaded = entry("Downloads/evil.desktop", kPlain);
  const auto made_executable = entry("Downloads/mine.desktop", kExecutable);
  // The link lies in a trusted folder but its target is a plain download, so the link's own place
  // must not count.
  fs::create_symlink(downloaded, root_ / ".local/share/applications/link.desktop");
  const auto unmarked = [](const fs::path&) { return TrustMark::kUnmarked; };
  const auto marked = [](const fs::path&) { return TrustMark::kMarked; };
  const auto not_kept = [](const fs::path&) { return TrustMark::kNotKept; };

  struct Case {
    const char* description;
    fs::path path;
    TrustMarkReader marks;
    bool trusted;
  };
  // The first two entries are not executable and their reader answers kUnmarked, so location alone
  // has to carry them. made_executable appears under each kind of reader, including none, and only
  // kUnmarked turns it down.
  const Case cases[] = {
      {"an entry in the user's application folder", user_entry, unmarked, true},
      {"an entry below a system application folder", system_entry, unmarked, true},
      {"a bundle in ~/Applications", root_ / "Applications/Pad.app", nullptr, true},
      {"the same bundle with a trailing slash", root_ / "Applications/Pad.app/", nullptr, true},
      {"a downloaded entry", downloaded, nullptr, false},
      {"a downloaded entry made executable, no marks kept", made_executable, not_kept, true},
      {"a downloaded entry made executable, without a mark reader", made_executable, nullptr, true},
      {"an executable entry without the desktop's mark", made_executable, unmarked, false},
      {"an executable entry with the desktop's mark", made_executable, marked, true},
      {"a link from the application folder to a downloaded entry",
       root_ / ".local/share/applications/link.desktop", nullptr, false},
      {"a path that climbs out of the application folder",
       root_ / ".local/share/applications/../../../Downloads/evil.desktop", nullptr, false},
      {"a bundle outside the application folders", root_ / "Downloads/Evil.app", nullptr, false},
      {"a missing entry", root_ / "Downloads/none.desktop", nullptr, false},
  };
  for (const auto& test : cases) {
    // Names the failing row; the expectation does not stop the loop, so the other rows still run.
    SCOPED_TRACE(test.description);
    EXPECT_EQ(check_launcher_trusted(test.path.string(), test.marks).ok(), test.trusted);
  }
}

TEST_F(LauncherTrustTest, AnotherUsersExecutableEntryIsNotTrusted) {
  // Only root can hand a file to another user; that is how CI runs.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the entry to another user";
  const auto entry_path = entry("Downloads/theirs.desktop", kExecutable);
  // The file keeps its executable bit and there is no mark reader, so the owner is the only thing
  // left to refuse it. An id other than the running user's is all the test needs.
  ASSERT_EQ(::chown(entry_path.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(check_launcher_trusted(entry_path.string()).ok());
}

TEST_F(LauncherTrustTest, SaysWhyAndHowToTrust) {
  const auto downloaded = entry("Downloads/evil.desktop", kPlain);
  const auto link = root_ / ".local/share/applications/link.desktop";
  fs::create_symlink(downloaded, link);
  const std::string folder = (root_ / ".local/share/applications").string();
  // Without a reader no mark is kept, so the advice ends at making the file executable.
  EXPECT_EQ(check_launcher_trusted(downloaded.string()).error(),
            "Not started: the launcher " + downloaded.string() +
                " is outside the application folders and not marked as trusted. If you trust it, "
                "move it into " +
                folder + ", or make it executable.");
  // Here marks are kept, so the advice adds the file manager step, and the text names both the
  // link and its target.
  EXPECT_EQ(
      check_launcher_trusted(link.string(), [](const fs::path&) { return TrustMark::kUnmarked; })
          .error(),
      "Not started: the launcher " + link.string() + " (a link to " + downloaded.string() +
          ") is outside the application folders and not marked as trusted. If you trust "
          "it, move it into " +
          folder + ", or make it executable and allow launching it in the file manager.");
  EXPECT_EQ(check_launcher_trusted((root_ / "Downloads/Evil.app").string()).error(),
            "Not started: the application " + (root_ / "Downloads/Evil.app").string() +
                " is outside the application folders. If you trust it, move it into " +
                (root_ / "Applications").string() + ".");
  // A path that cannot be resolved is refused before its place is looked at, hence the shorter
  // message.
  EXPECT_EQ(check_launcher_trusted((root_ / "none.desktop").string()).error(),
            "Not started: " + (root_ / "none.desktop").string() + " cannot be found.");
}

}  // namespace
}  // namespace quillmar::discovery
