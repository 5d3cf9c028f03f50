/*
 * Checks the folder list under chosen values of HOME and the XDG variables. The environment
 * belongs to the whole process, so the fixture saves the three variables before each test and puts
 * them back after it. The tests themselves may then set or unset them freely.
 */
#include "discovery/application_roots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace quillmar::discovery {
namespace {

// Sets the variables for one test and removes them after it.
class ApplicationRootsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      if (saved_[name].has_value()) {
        // The last argument, 1, lets setenv overwrite the value the test left behind.
        setenv(name, saved_[name]->c_str(), 1);
      } else {
        // A variable that was unset before must be removed again and not set to an empty string.
        unsetenv(name);
      }
    }
  }
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      // The value is copied because the pointer from getenv may stop being valid once setenv
      // changes the variable.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(ApplicationRootsTest, PutsMacFoldersFirstThenTheXdgFolders) {
  setenv("HOME", "/home/me", 1);
  setenv("XDG_DATA_HOME", "/data", 1);
  // "relative" must vanish from the list, and the trailing slash of "/two/" must not double in
  // "/two/applications".
  setenv("XDG_DATA_DIRS", "/one:relative:/two/", 1);
  const std::vector<std::filesystem::path> expected = {
      "/Applications",
      "/home/me/Applications",
      "/System/Applications",
      "/System/Library/CoreServices/Applications",
      "/System/Volumes/Preboot/Cryptexes/App/System/Applications",
      "/opt/homebrew/Caskroom",
      "/usr/local/Caskroom",
      "/home/me/Library/Application Support/Steam/steamapps/common",
      "/data/applications",
      "/one/applications",
      "/two/applications",
      "/home/me/.local/share/flatpak/exports/share/applications",
      "/var/lib/flatpak/exports/share/applications",
      "/var/lib/snapd/desktop/applications"};
  EXPECT_EQ(application_roots(), expected);
}

TEST_F(ApplicationRootsTest, UsesTheXdgDefaultsWhenUnset) {
  setenv("HOME", "/home/me", 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
  const auto roots = application_roots();
  // Guards the indexing below. Indexes 0 to 7 hold the eight folders up to the Steam one, so the
  // user's entry folder is at 8 and the two default data folders follow at 9 and 10.
  ASSERT_GE(roots.size(), 11u);
  EXPECT_EQ(roots[8], "/home/me/.local/share/applications");
  EXPECT_EQ(roots[9], "/usr/local/share/applications");
  EXPECT_EQ(roots[10], "/usr/share/applications");
}

}  // namespace
}  // namespace quillmar::discovery
