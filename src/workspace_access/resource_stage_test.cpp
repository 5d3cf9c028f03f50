#include "workspace_access/resource_stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "folder_selection/refresh_folder_bookmarks.h"
#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "launching/validate_resources.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"
#include "workspace_access/workspace_payload.h"
#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::workspace_access {
namespace {

using folder_selection::testing::FakeBookmarkService;
using folder_selection::testing::ScopedEnvironment;

// A bookmark service whose resolution fails abnormally, as a crashed platform call would.
class ThrowingBookmarkService : public FakeBookmarkService {
 public:
  std::optional<folder_selection::FolderUrl> resolve(std::string_view, bool) override {
    throw std::runtime_error("bookmark service failed");
  }
};

class ResourceStageTest : public ::testing::Test {
 protected:
  ResourceStageTest() {
    environment_.unset("APP_SANDBOX_CONTAINER_ID");
    environment_.set("HOME", temp_.path().string());
    std::filesystem::create_directory(temp_ / "Projects");
  }

  Result<StagedWorkspace> stage(Json workspace, folder_selection::BookmarkService& bookmarks) {
    const ResourceStageSteps steps{
        [](const SavedResources& resources) {
          return launching::validate_resources(resources.applications, resources.websites,
                                               resources.folders, /*empty_allowed=*/true);
        },
        [&bookmarks](Json value) {
          return folder_selection::refresh_folder_bookmarks(bookmarks, std::move(value));
        }};
    return run_resource_stage(std::move(workspace), steps, runtime_);
  }
  Result<StagedWorkspace> stage(Json workspace) { return stage(std::move(workspace), bookmarks_); }

  ScopedEnvironment environment_;
  quillmar::testing::TempFolder temp_;
  FakeBookmarkService bookmarks_;
  runtime::Runtime runtime_{1, 1};
};

TEST_F(ResourceStageTest, PassesThreeEmptyLists) {
  Json workspace = testing::valid_workspace();
  workspace["applications"] = Json::array();
  workspace["websites"] = Json::array();
  auto staged = stage(workspace);
  ASSERT_TRUE(staged.ok()) << staged.error();
  EXPECT_EQ(staged->value, workspace);
  EXPECT_EQ(staged->payload, json::write_compact(workspace));
}

TEST_F(ResourceStageTest, RenewsFoldersThatResolveAndKeepsTheRest) {
  const std::string projects = (temp_ / "Projects").string();
  Json workspace = testing::valid_workspace();
  workspace["folders"] = Json::array(
      {{{"id", "f1"}, {"path", "~/Projects"}, {"pinned", true}},
       {{"id", "f2"}, {"path", "/nonexistent-quillmar"}, {"bookmark", base64::encode("gone")}}});
  auto staged = stage(workspace);
  ASSERT_TRUE(staged.ok()) << staged.error();
  EXPECT_EQ(staged->value["folders"][0], (Json{{"id", "f1"},
                                               {"path", projects},
                                               {"bookmark", base64::encode("plain:" + projects)},
                                               {"securityScoped", false},
                                               {"pinned", true}}));
  EXPECT_EQ(staged->value["folders"][1], workspace["folders"][1]);
  EXPECT_EQ(staged->payload, json::write_compact(staged->value));
}

TEST_F(ResourceStageTest, FailsWithTheFirstProblem) {
  Json unreadable = testing::valid_workspace();
  unreadable["folders"] = Json::array({{{"id", "f"}, {"path", 7}}});
  Json too_many = testing::valid_workspace();
  too_many["websites"] = Json::array();
  for (int i = 0; i < 31; ++i) {
    too_many["websites"].push_back(
        {{"id", "w" + std::to_string(i)}, {"url", "https://example.com"}, {"label", ""}});
  }
  Json credentials = testing::valid_workspace();
  credentials["websites"][0]["url"] = "https://me:secret@example.com/";

  struct Case {
    const char* description;
    Json workspace;
    const char* expected;
  } cases[] = {
      {"unreadable folder entry", unreadable, "Invalid workspace resources"},
      {"31 websites", too_many, "Use at most 30 resources of each kind"},
      {"credentials in a website", credentials,
       "Only HTTP/HTTPS URLs without credentials are supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto staged = stage(c.workspace);
    ASSERT_FALSE(staged.ok());
    EXPECT_EQ(staged.error(), c.expected);
  }
}

TEST_F(ResourceStageTest, ReportsARenewalThatEndsAbnormally) {
  Json workspace = testing::valid_workspace();
  workspace["folders"] = Json::array({{{"id", "f"}, {"path", "/x"}, {"bookmark", "AAAA"}}});
  ThrowingBookmarkService throwing;
  auto staged = stage(workspace, throwing);
  ASSERT_FALSE(staged.ok());
  EXPECT_EQ(staged.error(), "Folder access check interrupted");
}

TEST_F(ResourceStageTest, LimitsTheSizeAgainAfterRenewal) {
  Json workspace = testing::valid_workspace();
  workspace["folders"] = Json::array({{{"id", "f1"}, {"path", "~/Projects"}}});
  // Pad the workspace to exactly the limit before renewal.
  workspace["padding"] = "";
  const std::size_t size = json::write_compact(workspace).size();
  workspace["padding"] = std::string(kMaxPayloadBytes - size, 'x');
  ASSERT_EQ(json::write_compact(workspace).size(), kMaxPayloadBytes);

  auto staged = stage(workspace);
  ASSERT_FALSE(staged.ok());
  EXPECT_EQ(staged.error(), "Workspace is too large");

  workspace["folders"][0]["path"] = "/missing-x";  // as long, but nothing to renew: it fits
  EXPECT_TRUE(stage(workspace).ok());
}

}  // namespace
}  // namespace quillmar::workspace_access
