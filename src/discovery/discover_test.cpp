/*
 * Exercises discover and scan on real folder trees built in temporary folders, with a fake source
 * supplying the running applications. The fixture points HOME and the XDG data variables into its
 * own tree, so a test creates bundles and entries there, calls discover and compares the whole
 * sorted list. The tests of scan pass their roots directly and need no environment; they check the
 * location limit and the cap on warnings.
 */
#include "discovery/discover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "discovery/testing/fake_running_source.h"
#include "discovery/testing/fixture_tree.h"
#include "support/testing/temp_folder.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;
using testing::FakeRunningSource;
using testing::make_binary_bundle;
using testing::make_bundle;
using testing::make_desktop_entry;
using testing::string_value;

// The environment variables discover reads, set for one test and restored after it.
class DiscoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scan reports canonical paths, so the expected paths must start from a canonical root
    // too, in case the temporary folder is reached through a link.
    root_ = fs::canonical(temp_.path());
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // Only variables that were set are stored; a missing key later means "was unset".
      if (value) saved_[name] = value;
    }
    // XDG_CURRENT_DESKTOP keeps its inherited value here; a test that depends on it sets it
    // itself.
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "shared").c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : kVariables) {
      if (saved_.contains(name)) {
        setenv(name, saved_[name].c_str(), 1);
      } else {
        // Setting an empty string instead would not restore the earlier state, since getenv tells
        // empty from unset.
        unsetenv(name);
      }
    }
  }

  // Builds an expected application; the path string fills both the first and the last field.
  InstalledApplication entry(const fs::path& path, const std::string& name,
                             std::optional<std::string> bundle_id = std::nullopt) {
    return {path.string(), name, std::move(bundle_id), path.string()};
  }

  // SetUp saves and TearDown restores exactly these names, so a variable that a new test changes
  // must be added here.
  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                               "XDG_CURRENT_DESKTOP"};
  quillmar::testing::TempFolder temp_;
  fs::path root_;
  std::map<std::string, std::string> saved_;
};

TEST_F(DiscoverTest, BuildsTheDocumentedCatalogue) {
  const auto apps = root_ / "home" / "Applications";
  make_bundle(apps / "Editor.app", {{"CFBundleDisplayName", string_value("Editor")},
                                    {"CFBundleIdentifier", string_value("com.example.Editor")}});
  make_binary_bundle(apps / "Tools" / "Binary.app", {{"CFBundleName", "binary"}});
  // Without any name in its property list, a bundle is expected under its folder name less ".app".
  make_bundle(apps / "Nameless.app", {});
  // A display name that is not a string leads to the folder name "Numeric", not on to
  // CFBundleName.
  make_bundle(apps / "Numeric.app", {{"CFBundleDisplayName", "<real>1.5</real>"},
                                     {"CFBundleName", string_value("Not Used")}});
  // The empty identifier must come out as no bundle ID rather than as an empty one.
  make_bundle(apps / "Blank.app",
              {{"CFBundleName", string_value("editor")}, {"CFBundleIdentifier", string_value("")}});
  // Lies inside another bundle, which the walk does not enter, so it must not be found.
  make_bundle(apps / "Editor.app" / "Contents" / "Helpers" / "Inner.app",
              {{"CFBundleName", string_value("Inner")}});
  make_bundle(apps / ".hidden" / "Hidden.app", {{"CFBundleName", string_value("Hidden")}});
  // Counted from Applications at depth 0, "d" has depth 4 and is still listed, so Deep.app at
  // depth 5 is found. The folder "e" below is also at depth 5 and is not listed, so Deeper.app is
  // missed.
  make_bundle(apps / "a" / "b" / "c" / "d" / "Deep.app", {{"CFBundleName", string_value("Deep")}});
  make_bundle(apps / "a" / "b" / "c" / "d" / "e" / "Deeper.app",
              {{"CFBundleName", string_value("Deeper")}});
  // A bundle folder without a property list is expected to be left out.
  fs::create_directories(apps / "NoPlist.app");
  // The same bundle through a link, and a second root that overlaps the first.
  fs::create_symlink(apps / "Editor.app", apps / "Tools" / "Editor Link.app");
  fs::create_directories(root_ / "data");
  // Binary.app can now be reached through both roots, but is expected once, under its canonical
  // path.
  fs::create_directory_symlink(apps / "Tools", root_ / "data" / "applications");

  const auto entries = root_ / "shared" / "applications";
  make_desktop_entry(entries / "org.example.Notes.desktop",
                     "Type=Application\nName=Notes\nName[fr]=Carnet\n");
  // This entry and the next two must be missing from the result: one is hidden, one is not
  // displayed and one is not of type Application.
  make_desktop_entry(entries / "sub" / "hidden.desktop", "Type=Application\nName=H\nHidden=true\n");
  make_desktop_entry(entries / "nodisplay.desktop", "Type=Application\nName=N\nNoDisplay=true\n");
  make_desktop_entry(entries / "link.desktop", "Type=Link\nName=Link\nURL=https://example.com\n");
  make_desktop_entry(entries / "sub" / "viewer.desktop", "Type=Application\nName=Viewer\n");

  // Running: one application also found by the scan, one found only by running.
  const auto elsewhere = root_ / "elsewhere" / "Player.app";
  make_bundle(elsewhere, {{"CFBundleName", string_value("Player")}});
  // The running Editor has the same ID as the scanned one, so discover keeps the scanned
  // application and its name "Editor", not "Localized Editor". Player lies outside the roots and
  // is added from here.
  FakeRunningSource source({
      {.bundle_path = (apps / "Editor.app").string(), .localized_name = "Localized Editor"},
      {.bundle_path = elsewhere.string()},
      {.bundle_path = std::nullopt},  // its warning is not part of the catalogue's
  });

  const auto result = discover(source);
  ASSERT_TRUE(result.ok()) << result.error();
  const std::vector<InstalledApplication> expected = {
      entry(apps / "Tools" / "Binary.app", "binary"),
      entry(apps / "a" / "b" / "c" / "d" / "Deep.app", "Deep"),
      entry(apps / "Blank.app", "editor"),  // the same key as "Editor": the path decides
      entry(apps / "Editor.app", "Editor", "com.example.Editor"),
      entry(apps / "Nameless.app", "Nameless"),
      entry(entries / "org.example.Notes.desktop", "Notes", "org.example.Notes"),
      entry(apps / "Numeric.app", "Numeric"),
      entry(elsewhere, "Player"),
      entry(entries / "sub" / "viewer.desktop", "Viewer"),
  };
  EXPECT_EQ(result->applications, expected);
  EXPECT_EQ(result->warnings, std::vector<std::string>{});
}

TEST_F(DiscoverTest, DesktopEntriesFollowTheDesktopsPrecedenceAndRules) {
  // Yields three applications folders in falling precedence: the user's, shared, then system. The
  // masking cases below depend on this order.
  setenv("XDG_DATA_DIRS", ((root_ / "shared").string() + ":" + (root_ / "system").string()).c_str(),
         1);
  // The order of the names matters: for first-decides.desktop, "Fixture" matches OnlyShowIn before
  // "GNOME" can match NotShowIn, so the entry is shown.
  setenv("XDG_CURRENT_DESKTOP", "Fixture:GNOME", 1);
  const auto user = root_ / "data" / "applications";
  const auto shared = root_ / "shared" / "applications";
  const auto system = root_ / "system" / "applications";
  // The user's Hidden copy deletes the system's entry; a user's copy under another name replaces
  // it; a masked entry stays masked even behind a hidden one, also for an ID made of folders.
  make_desktop_entry(user / "vim.desktop", "Type=Application\nName=Vim\nHidden=true\n");
  make_desktop_entry(system / "vim.desktop", "Type=Application\nName=Vim\n");
  make_desktop_entry(user / "notes.desktop", "Type=Application\nName=My Notes\n");
  make_desktop_entry(shared / "notes.desktop", "Type=Application\nName=Notes\n");
  make_desktop_entry(system / "notes.desktop", "Type=Application\nName=Old Notes\n");
  make_desktop_entry(user / "kde-tool.desktop", "Type=Application\nName=T\nNoDisplay=true\n");
  // Its file ID is "kde-tool.desktop", with "/" turned into "-", so the user's NoDisplay entry of
  // that ID masks it.
  make_desktop_entry(shared / "kde" / "tool.desktop", "Type=Application\nName=Tool\n");
  // Entries reached through links are entries of the link's ID, also when the target is listed
  // under its own ID and when the target's file name does not end in .desktop.
  make_desktop_entry(system / "target.desktop", "Type=Application\nName=Target\n");
  // The two paths have different file IDs, so both the link and its target are expected, each
  // under its own path.
  fs::create_symlink(system / "target.desktop", user / "linked.desktop");
  make_desktop_entry(root_ / "elsewhere" / "entry.in", "Type=Application\nName=Elsewhere\n");
  fs::create_symlink(root_ / "elsewhere" / "entry.in", shared / "elsewhere.desktop");
  // Shown only where the current desktop's names say so, and only with its TryExec installed.
  for (const auto& [file, body] : std::vector<std::pair<std::string, std::string>>{
           {"only-other.desktop", "Name=Only KDE\nOnlyShowIn=KDE;\n"},
           {"only-here.desktop", "Name=Only GNOME\nOnlyShowIn=KDE;GNOME;\n"},
           {"not-here.desktop", "Name=Not GNOME\nNotShowIn=GNOME;\n"},
           {"first-decides.desktop", "Name=First Decides\nOnlyShowIn=Fixture;\nNotShowIn=GNOME;\n"},
           {"try-missing.desktop", "Name=Try Missing\nTryExec=/nonexistent/program\n"},
           {"try-found.desktop", "Name=Try Found\nTryExec=sh\n"},
       }) {
    make_desktop_entry(shared / file, "Type=Application\n" + body);
  }

  FakeRunningSource source;
  const auto result = discover(source);
  ASSERT_TRUE(result.ok()) << result.error();
  // The two entries named "Target" tie on the name, so their paths decide: "data" sorts before
  // "system".
  const std::vector<InstalledApplication> expected = {
      entry(shared / "elsewhere.desktop", "Elsewhere"),
      entry(shared / "first-decides.desktop", "First Decides"),
      entry(user / "notes.desktop", "My Notes"),
      entry(shared / "only-here.desktop", "Only GNOME"),
      entry(user / "linked.desktop", "Target"),
      entry(system / "target.desktop", "Target"),
      entry(shared / "try-found.desktop", "Try Found"),
  };
  EXPECT_EQ(result->applications, expected);
}

TEST_F(DiscoverTest, FailsWithoutAHomeFolder) {
  FakeRunningSource source;
  unsetenv("HOME");
  EXPECT_EQ(discover(source).error(), "Home directory unavailable");
  // The byte 0xff never occurs in UTF-8, so this HOME is set but still refused.
  setenv("HOME", "/home/\xff", 1);
  EXPECT_EQ(discover(source).error(), "Home directory unavailable");
}

// Many thousand folders are made and removed far faster in memory than on a disk.
fs::path folder_for_large_trees() {
  // With an error code passed in, a failing check answers false instead of throwing, and the
  // ordinary temporary folder is used.
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

TEST(ScanTest, StopsAtTheLocationLimitWithOneWarningAndKeepsWhatItFound) {
  quillmar::testing::TempFolder temp(folder_for_large_trees());
  const auto root = fs::canonical(temp.path());
  make_bundle(root / "first" / "Found.app", {{"CFBundleName", string_value("Found")}});
  // 121 × 100 folders: more locations than one scan may visit.
  for (int i = 0; i < 121; ++i) {
    const std::string parent = (root / "big" / std::to_string(i)).string();
    fs::create_directories(parent);
    for (int j = 0; j < 100; ++j)
      ASSERT_EQ(mkdir((parent + "/" + std::to_string(j)).c_str(), 0755), 0);
  }
  // Its root comes after the large one, so the limit is already used up when the walk gets there.
  make_bundle(root / "last" / "Missed.app", {{"CFBundleName", string_value("Missed")}});

  // The first root takes 2 locations. The second would take 12,222 (itself, 121 parents and 12,100
  // children), so the limit of 12,000 is hit inside it. The last two roots then stop at once, and
  // neither may add a second warning.
  const std::vector<fs::path> roots = {root / "first", root / "big", root / "last", root / "big"};
  const auto result = scan(roots);
  // Stops the test here on a wrong count, because the next line indexes the list.
  ASSERT_EQ(result.applications.size(), 1u);
  EXPECT_EQ(result.applications[0].name, "Found");
  EXPECT_EQ(result.warnings, std::vector<std::string>{
                                 "The application scan limit was reached; some locations may be "
                                 "missing."});
}

TEST(ScanTest, WarnsAboutFoldersItCannotListUpToTwelveWarnings) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser can list every folder";
  quillmar::testing::TempFolder temp;
  const auto root = fs::canonical(temp.path());
  // Two folders more than the twelve warnings that are kept, so two failures must go unreported.
  for (int i = 0; i < 14; ++i) {
    const auto closed = root / ("closed" + std::to_string(i));
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::none);
  }
  const std::vector<fs::path> roots = {root};
  const auto result = scan(roots);
  // Access is restored before the assertions, because a failing ASSERT_EQ returns at once and
  // would leave the folders closed.
  for (int i = 0; i < 14; ++i)
    fs::permissions(root / ("closed" + std::to_string(i)), fs::perms::owner_all);
  ASSERT_EQ(result.warnings.size(), 12u);
  // The folder number is left open, since readdir promises no order and a different folder may
  // fail first.
  EXPECT_TRUE(result.warnings[0].starts_with("Could not scan " + root.string() + "/closed"));
  EXPECT_TRUE(result.warnings[0].ends_with(": Permission denied (os error 13)"));
}

}  // namespace
}  // namespace quillmar::discovery
