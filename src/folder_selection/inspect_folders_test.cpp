/*
 * Tests folder inspection directly through `inspect` and as a command through `inspect_folders`.
 * The fixture points HOME at a temporary folder and uses the fake bookmark service, whose
 * bookmarks are base64 text of "plain:" or "scoped:" plus a path. Expected bookmarks can therefore
 * be written out in full, and the service's counters show whether it was asked at all.
 */
#include "folder_selection/inspect_folders.h"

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

// Clears the sandbox variable so the tests do not depend on how they are launched, and creates the
// folder that "~/Documents" expands to.
class InspectFoldersTest : public ::testing::Test {
 protected:
  InspectFoldersTest() {
    environment_.unset("APP_SANDBOX_CONTAINER_ID");
    environment_.set("HOME", temp_.path().string());
    std::filesystem::create_directory(temp_ / "Documents");
  }

  ScopedEnvironment environment_;
  quillmar::testing::TempFolder temp_;
  FakeBookmarkService bookmarks_;
};

TEST_F(InspectFoldersTest, ChecksThirtyFoldersAndRefusesThirtyOne) {
  // Thirty identical requests: repeated ids and paths are neither merged nor refused, and each
  // gets its own status.
  std::vector<FolderRequest> requests(30, FolderRequest{"f", {"~/Documents", std::nullopt, false}});
  auto thirty = inspect(bookmarks_, requests);
  ASSERT_TRUE(thirty.ok());
  EXPECT_EQ(thirty->size(), 30u);

  // Of all the requests, only this last one has a bookmark. The resolve count staying at 0
  // therefore shows that the limit is enforced before any folder is looked at.
  requests.push_back({"f31", {"~/Documents", base64::encode("plain:/x"), false}});
  auto thirty_one = inspect(bookmarks_, requests);
  ASSERT_FALSE(thirty_one.ok());
  EXPECT_EQ(thirty_one.error(), "Use at most 30 folders");
  EXPECT_EQ(bookmarks_.resolves, 0);
}

// Covers the four ways a request can go: a path without a bookmark, a bookmark that cannot be
// decoded, a missing folder, and a bookmark that leads somewhere other than the saved path.
TEST_F(InspectFoldersTest, ReportsEachFolderInRequestOrder) {
  const std::string documents = (temp_ / "Documents").string();
  const std::vector<FolderRequest> requests = {
      {"home", {"~/Documents", std::nullopt, true}},
      {"bad-bookmark", {"/Users/me/Work", "not base64!", true}},
      {"missing", {"/nonexistent-quillmar/Gone/", std::nullopt, false}},
      {"bookmarked", {"/old/place", base64::encode("plain:" + documents), false}},
  };
  auto statuses = inspect(bookmarks_, requests);
  ASSERT_TRUE(statuses.ok());
  ASSERT_EQ(statuses->size(), 4u);

  // The saved scope flag was true, yet the answer says false: a successful renewal reports the
  // flag of the new, plain bookmark and the expanded path.
  EXPECT_EQ(to_json((*statuses)[0]),
            (OrderedJson{{"id", "home"},
                         {"path", documents},
                         {"bookmark", base64::encode("plain:" + documents)},
                         {"securityScoped", false},
                         {"name", "Documents"},
                         {"error", nullptr}}));
  // The failing folder keeps its saved flag and even its undecodable bookmark, in contrast to the
  // renewed one above.
  EXPECT_EQ(
      to_json((*statuses)[1]),
      (OrderedJson{{"id", "bad-bookmark"},
                   {"path", "/Users/me/Work"},
                   {"bookmark", "not base64!"},
                   {"securityScoped", true},
                   {"name", "Work"},
                   {"error", "Saved folder permission is invalid. Choose the folder again."}}));
  // No `bookmark` member appears because none was saved. The path keeps its trailing slash, while
  // the name is taken without it.
  EXPECT_EQ(
      to_json((*statuses)[2]),
      (OrderedJson{
          {"id", "missing"},
          {"path", "/nonexistent-quillmar/Gone/"},
          {"securityScoped", false},
          {"name", "Gone"},
          {"error", "Folder is missing. Choose it again or remove it from this workspace."}}));
  // The path inside the bookmark wins over the saved "/old/place".
  EXPECT_EQ((*statuses)[3].folder.path, documents);
  EXPECT_FALSE((*statuses)[3].error.has_value());
}

TEST_F(InspectFoldersTest, InspectFoldersAnswersWithStatuses) {
  runtime::Runtime runtime(2, 2);
  // A missing folder is not a failure of the command: the call succeeds and carries the message in
  // the entry's `error`.
  const auto result = inspect_folders(
      {{FolderRequest{"a", {"/nonexistent-quillmar", std::nullopt, false}}}}, runtime, bookmarks_);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(*result, OrderedJson::array({{{"id", "a"},
                                          {"path", "/nonexistent-quillmar"},
                                          {"securityScoped", false},
                                          {"name", "nonexistent-quillmar"},
                                          {"error",
                                           "Folder is missing. Choose it again or remove it "
                                           "from this workspace."}}}));

  // The limit message travels from the worker through both result layers unchanged, rather than
  // turning into "Folder check interrupted".
  const auto too_many = inspect_folders(
      {std::vector<FolderRequest>(31, FolderRequest{"f", {"/x", std::nullopt, false}})}, runtime,
      bookmarks_);
  ASSERT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error(), "Use at most 30 folders");
}

}  // namespace
}  // namespace quillmar::folder_selection
