/*
 * Tests the renewal of saved workspaces by comparing whole JSON values, so that a lost or added
 * member shows up as well as a wrong one. A temporary HOME supplies a folder that resolves, and
 * the fake bookmark service supplies predictable bookmarks, a switch that makes creation fail, and
 * counts of started and stopped accesses.
 */
#include "folder_selection/refresh_folder_bookmarks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::folder_selection {
namespace {

using testing::FakeBookmarkService;
using testing::ScopedEnvironment;

// Starts each test outside the sandbox; the test that needs a scoped access sets the variable
// itself.
class RefreshFolderBookmarksTest : public ::testing::Test {
 protected:
  RefreshFolderBookmarksTest() {
    environment_.unset("APP_SANDBOX_CONTAINER_ID");
    environment_.set("HOME", temp_.path().string());
    std::filesystem::create_directory(temp_ / "Projects");
  }

  ScopedEnvironment environment_;
  quillmar::testing::TempFolder temp_;
  FakeBookmarkService bookmarks_;
};

TEST_F(RefreshFolderBookmarksTest, LeavesWorkspacesWithoutAFolderArrayAlone) {
  // One sample for each early return: no `folders` member, a `folders` that is not an array, and a
  // workspace that is not an object.
  for (const Json& workspace : {Json{{"name", "x"}}, Json{{"folders", "none"}}, Json::array()}) {
    EXPECT_EQ(refresh_folder_bookmarks(bookmarks_, workspace), workspace);
  }
}

TEST_F(RefreshFolderBookmarksTest, RenewsWhatResolvesAndKeepsEverythingElse) {
  const std::string projects = (temp_ / "Projects").string();
  // Has a null bookmark and no `securityScoped`; the comparison below proves that neither is
  // filled in or normalised when the folder does not resolve.
  const Json unresolvable = {
      {"id", "gone"}, {"path", "/nonexistent-quillmar"}, {"bookmark", nullptr}};
  // A numeric path makes the entry unreadable, so it is skipped before any resolving.
  const Json unreadable = {{"id", "odd"}, {"path", 42}};
  const Json workspace = {
      {"id", "ws"},
      {"folders",
       Json::array(
           {{{"id", "p"}, {"path", "~/Projects"}, {"color", "red"}}, unresolvable, unreadable})}};

  const Json renewed = refresh_folder_bookmarks(bookmarks_, workspace);
  // The unknown member `color` survives, while `bookmark` and `securityScoped` are added although
  // the saved entry had neither.
  EXPECT_EQ(renewed["folders"][0], (Json{{"id", "p"},
                                         {"path", projects},
                                         {"bookmark", base64::encode("plain:" + projects)},
                                         {"securityScoped", false},
                                         {"color", "red"}}));
  EXPECT_EQ(renewed["folders"][1], unresolvable);
  EXPECT_EQ(renewed["folders"][2], unreadable);
  EXPECT_EQ(renewed["id"], "ws");
}

TEST_F(RefreshFolderBookmarksTest, KeepsAnEntryWhoseBookmarkCannotBeMadeAndEndsItsAccess) {
  // With this variable set, the scoped bookmark below leads to a started access, which the
  // counters can then observe.
  environment_.set("APP_SANDBOX_CONTAINER_ID", "1");
  const std::string projects = (temp_ / "Projects").string();
  const Json workspace = {
      {"folders", Json::array({{{"id", "p"},
                                {"path", projects},
                                {"bookmark", base64::encode("scoped:" + projects)},
                                {"securityScoped", true}}})}};
  // Resolving still works and only the making of the new bookmark fails, so the failure falls
  // between the start and the end of the access.
  bookmarks_.fail_create = true;
  EXPECT_EQ(refresh_folder_bookmarks(bookmarks_, workspace), workspace);
  // One start and one stop: the access is ended on the failure path too, and not twice.
  EXPECT_EQ(bookmarks_.starts, 1);
  EXPECT_EQ(bookmarks_.stops, 1);
}

}  // namespace
}  // namespace quillmar::folder_selection
