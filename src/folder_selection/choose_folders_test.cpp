/*
 * Drives `choose` with a scripted panel and a fake bookmark service over real folders, so that
 * links and canonical paths are resolved by the file system. The fixture holds the panel, the
 * service, the environment and the temporary folder; a test prepares the panel's result, calls
 * `choose` and inspects the Selection and the fakes' counters. The tests that open a panel need
 * the test runner to stay on the process's main thread, because `choose` refuses any other.
 */
#include "folder_selection/choose_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::folder_selection {
namespace {

using testing::FakeBookmarkService;
using testing::ScopedEnvironment;

// Must match the text in `choose` word for word, since the tests compare whole warnings.
constexpr char kLimitWarning[] =
    "A workspace can contain up to 30 folders. Additional selections were not added.";

// Returns the prepared `result` without showing anything, and keeps the options and the number of
// runs for the test to check.
class FakePanel : public FolderPanel {
 public:
  FolderPanelResult run(const FolderPanelOptions& options) override {
    ++runs;
    shown = options;
    return result;
  }
  FolderPanelResult result;
  FolderPanelOptions shown;
  int runs = 0;
};

class ChooseFoldersTest : public ::testing::Test {
 protected:
  // Starts each test outside the sandbox, whatever environment the test program was started in.
  // The sandbox test sets the variable again itself.
  ChooseFoldersTest() { environment_.unset("APP_SANDBOX_CONTAINER_ID"); }

  std::filesystem::path make_folder(const std::string& name) {
    const auto path = temp_ / name;
    std::filesystem::create_directories(path);
    return path;
  }
  // Builds the URI with the program's own path conversion, so special characters in the temporary
  // path are encoded as `choose` expects.
  static std::string uri(const std::filesystem::path& path) {
    return file_url_from_path(path.string()).href();
  }
  // Existing folders saved with their path only.
  std::vector<FolderRequest> existing_folders(int count) {
    // The folders are really created and get the ids f0, f1 and so on. Having no bookmark, they
    // are meant to be recognised by path.
    std::vector<FolderRequest> existing;
    for (int i = 0; i < count; ++i) {
      const auto path = make_folder("existing-" + std::to_string(i));
      existing.push_back({"f" + std::to_string(i), {path.string(), std::nullopt, false}});
    }
    return existing;
  }
  // Appends to the URIs already set, in the order given; that order decides which folders still
  // fit under the limit.
  void choose_in_panel(const std::vector<std::filesystem::path>& paths) {
    panel_.result.canceled = false;
    for (const auto& path : paths) panel_.result.uris.push_back(uri(path));
  }

  ScopedEnvironment environment_;
  quillmar::testing::TempFolder temp_;
  FakePanel panel_;
  FakeBookmarkService bookmarks_;
};

// A panel whose nested loop starts another call, as a second select_folders would while the
// first panel is open.
class ReenteringPanel : public FolderPanel {
 public:
  explicit ReenteringPanel(BookmarkService& bookmarks) : bookmarks_(bookmarks) {}
  FolderPanelResult run(const FolderPanelOptions&) override {
    ++runs;
    // Only the first run calls `choose` again. Without this condition, a missing guard would show
    // up as endless recursion instead of a failed expectation.
    if (runs == 1) inner = choose(*this, bookmarks_, {});
    // Reports a canceled panel, so the outer call succeeds without any folder to check.
    return FolderPanelResult{true, {}};
  }
  BookmarkService& bookmarks_;
  int runs = 0;
  std::optional<Result<Selection>> inner;
};

TEST_F(ChooseFoldersTest, OnePanelAtATime) {
  ReenteringPanel panel(bookmarks_);
  auto outer = choose(panel, bookmarks_, {});
  ASSERT_TRUE(outer.ok()) << outer.error();
  EXPECT_TRUE(outer->canceled);
  // Still one run: the inner call was refused before it reached the panel.
  EXPECT_EQ(panel.runs, 1);
  ASSERT_TRUE(panel.inner.has_value());
  ASSERT_FALSE(panel.inner->ok());
  EXPECT_EQ(panel.inner->error(), kPanelAlreadyOpen);
  // Once the panel has closed, the next call opens one again.
  EXPECT_TRUE(choose(panel, bookmarks_, {}).ok());
  EXPECT_EQ(panel.runs, 2);
}

// The options are recorded even when the panel is canceled, so no folder is needed here.
TEST_F(ChooseFoldersTest, ShowsThePanelAsDescribed) {
  panel_.result.canceled = true;
  ASSERT_TRUE(choose(panel_, bookmarks_, {}).ok());
  EXPECT_EQ(panel_.shown.title, "Add Folders");
  EXPECT_EQ(panel_.shown.prompt, "Add Folders");
  EXPECT_EQ(panel_.shown.message, "Choose folders to open with this workspace.");
  EXPECT_TRUE(panel_.shown.choose_directories);
  EXPECT_FALSE(panel_.shown.choose_files);
  EXPECT_TRUE(panel_.shown.multiple_selection);
  EXPECT_FALSE(panel_.shown.can_create_directories);
  EXPECT_TRUE(panel_.shown.resolves_aliases);
  EXPECT_FALSE(panel_.shown.treats_packages_as_directories);
}

// The existing folder has a bookmark that could be resolved, which makes the zero count below
// meaningful.
TEST_F(ChooseFoldersTest, CancelGivesCanceledAndNothingElse) {
  panel_.result.canceled = true;
  const std::vector<FolderRequest> existing = {{"f1", {"/x", base64::encode("plain:/x"), false}}};
  auto selection = choose(panel_, bookmarks_, existing);
  ASSERT_TRUE(selection.ok());
  EXPECT_TRUE(selection->canceled);
  EXPECT_TRUE(selection->folders.empty());
  EXPECT_TRUE(selection->warnings.empty());
  EXPECT_EQ(bookmarks_.resolves, 0);  // nothing of `existing` is resolved
}

// 28 existing folders leave two places. new-3 and new-4 both exceed the limit, but the equal
// warnings are merged into one.
TEST_F(ChooseFoldersTest, AddsNewFoldersUpToThirtyAndWarnsOnce) {
  const auto existing = existing_folders(28);
  choose_in_panel(
      {make_folder("new-1"), make_folder("new-2"), make_folder("new-3"), make_folder("new-4")});
  auto selection = choose(panel_, bookmarks_, existing);
  ASSERT_TRUE(selection.ok());
  EXPECT_FALSE(selection->canceled);
  ASSERT_EQ(selection->folders.size(), 2u);
  EXPECT_EQ(selection->folders[0].name, "new-1");
  EXPECT_EQ(selection->folders[1].name, "new-2");
  EXPECT_FALSE(selection->folders[0].existing_id.has_value());
  EXPECT_EQ(selection->warnings, std::vector<std::string>{kLimitWarning});
}

// 29 folders plus the linked one fill all 30 places. The new folder is refused, while the project
// is still returned because it is already part of the workspace.
TEST_F(ChooseFoldersTest, RecognisesAKnownFolderThroughLinksEvenAtTheLimit) {
  auto existing = existing_folders(29);
  const auto project = make_folder("project");
  std::filesystem::create_directory_symlink(project, temp_ / "project-link");
  // Saved through a link, with a bookmark that resolves to the link too.
  const std::string link = (temp_ / "project-link").string();
  // In the fake service's data, "plain:" is followed by the path that the bookmark stands for.
  existing.push_back({"known", {link, base64::encode("plain:" + link), false}});
  // The refused folder comes first, to show that reaching the limit does not end the loop over the
  // remaining choices.
  choose_in_panel({make_folder("new"), project});

  auto selection = choose(panel_, bookmarks_, existing);
  ASSERT_TRUE(selection.ok());
  ASSERT_EQ(selection->folders.size(), 1u);
  EXPECT_EQ(selection->folders[0].path, project.string());
  EXPECT_EQ(selection->folders[0].existing_id, "known");
  EXPECT_EQ(selection->warnings, std::vector<std::string>{kLimitWarning});
}

// The bookmark cannot be resolved, so only the saved path is left. Its trailing slash must not
// keep it from matching the chosen folder.
TEST_F(ChooseFoldersTest, KnowsExistingFoldersByTheirSavedPathWhenTheyDoNotResolve) {
  const auto project = make_folder("project");
  const std::vector<FolderRequest> existing = {
      {"unresolvable", {project.string() + "/", base64::encode("garbage"), false}}};
  choose_in_panel({project});
  auto selection = choose(panel_, bookmarks_, existing);
  ASSERT_TRUE(selection.ok());
  ASSERT_EQ(selection->folders.size(), 1u);
  EXPECT_EQ(selection->folders[0].existing_id, "unresolvable");
}

// Both choices have the same canonical path. The first one is kept, and the second is dropped
// without a warning.
TEST_F(ChooseFoldersTest, ReturnsAFolderChosenTwiceOnce) {
  const auto project = make_folder("project");
  std::filesystem::create_directory_symlink(project, temp_ / "alias");
  choose_in_panel({project, temp_ / "alias"});
  auto selection = choose(panel_, bookmarks_, {});
  ASSERT_TRUE(selection.ok());
  ASSERT_EQ(selection->folders.size(), 1u);
  EXPECT_EQ(selection->folders[0].path, project.string());
  EXPECT_TRUE(selection->warnings.empty());
}

// The plain file is chosen twice but warned about once, the warnings keep the order of first
// occurrence, and the good folder after them still comes through.
TEST_F(ChooseFoldersTest, TurnsUnusableChoicesIntoDistinctWarnings) {
  std::ofstream(temp_ / "file") << "x";
  panel_.result.uris = {uri(temp_ / "file"), "sftp://host/folder", uri(temp_ / "file"),
                        uri(make_folder("good"))};
  auto selection = choose(panel_, bookmarks_, {});
  ASSERT_TRUE(selection.ok());
  ASSERT_EQ(selection->folders.size(), 1u);
  EXPECT_EQ(selection->folders[0].name, "good");
  EXPECT_EQ(selection->warnings,
            (std::vector<std::string>{"This location is not a folder. Choose a folder again.",
                                      "Choose a local or mounted folder."}));
}

// The scope shows in both the flag and the bookmark, whose fake data starts with "scoped:" instead
// of "plain:".
TEST_F(ChooseFoldersTest, InTheSandboxChoicesCarryTheScope) {
  environment_.set("APP_SANDBOX_CONTAINER_ID", "app.quillmar.desktop");
  const auto project = make_folder("project");
  choose_in_panel({project});
  auto selection = choose(panel_, bookmarks_, {});
  ASSERT_TRUE(selection.ok());
  ASSERT_EQ(selection->folders.size(), 1u);
  EXPECT_TRUE(selection->folders[0].security_scoped);
  EXPECT_EQ(selection->folders[0].bookmark, base64::encode("scoped:" + project.string()));
  // Access is started once to examine the folder and has ended by the time `choose` returns;
  // unequal counts would mean access left open.
  EXPECT_EQ(bookmarks_.starts, 1);
  EXPECT_EQ(bookmarks_.stops, 1);
}

TEST_F(ChooseFoldersTest, RefusesToOpenOffTheMainThread) {
  std::optional<Result<Selection>> result;
  // The join comes before the result is read, so the two threads need no further synchronisation.
  std::thread([&] { result.emplace(choose(panel_, bookmarks_, {})); }).join();
  ASSERT_FALSE(result->ok());
  EXPECT_EQ(result->error(), "The folder picker must open on the main thread");
  // The thread check comes first, so the panel was never run.
  EXPECT_EQ(panel_.runs, 0);
}

}  // namespace
}  // namespace quillmar::folder_selection
