/*
 * Exercises launch_workspace over a database file in a temporary folder, with a recording opener
 * and a fake bookmark service in place of the system. Tests save a workspace through store, launch
 * it by id and look at the reply and the recorded runs. SetUp has to load the database first,
 * because saving and launching both go through databases_. Two kinds of failure are kept apart:
 * errors of single resources inside a successful reply, and a message that fails the whole launch.
 */
#include "launching/launch_workspace.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "launching/testing/recording_opener.h"
#include "support/testing/temp_folder.h"
#include "workspace_access/database_preload.h"
#include "workspace_access/workspace_store.h"
#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::launching {
namespace {

using folder_selection::testing::FakeBookmarkService;
using testing::RecordingOpener;
using Runs = std::vector<std::vector<std::string>>;

// The default writes a null bundleId; with no path either, such an application is opened by name.
Json application(const std::string& id, const std::string& name, Json bundle_id = nullptr) {
  return {{"id", id}, {"name", name}, {"bundleId", std::move(bundle_id)}};
}
Json website(const std::string& id, const std::string& url) {
  return {{"id", id}, {"url", url}, {"label", ""}};
}

class LaunchWorkspaceTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE returns from the function on failure, which a constructor does not allow, so the
  // loading happens here.
  void SetUp() override {
    ASSERT_TRUE(
        workspace_access::preload_workspace_database(databases_, folder_ / "quillmar.db").ok());
  }

  // Stores a workspace whose lists are replaced by `lists`.
  void store(const std::string& id, const Json& lists) {
    // Starts from a valid workspace and replaces whole lists by key; a list not named in `lists`
    // keeps its value from there.
    Json workspace = workspace_access::testing::valid_workspace(id);
    for (const auto& [key, value] : lists.items()) workspace[key] = value;
    const auto saved =
        workspace_access::save_workspace(databases_, workspace, workspace_access::stage_unchanged);
    ASSERT_TRUE(saved.ok()) << saved.error();
  }

  Result<std::vector<LaunchResult>> launch(const std::string& id,
                                           const workspace_access::DatabaseRegistry& databases) {
    // The window system stays null, so no window layout is restored in these tests.
    return launch_workspace(Params{id}, LaunchServices{runtime_, databases, opener_, bookmarks_});
  }
  Result<std::vector<LaunchResult>> launch(const std::string& id) { return launch(id, databases_); }

  // Declared first and so destroyed last, after the registry that uses the database file in it.
  quillmar::testing::TempFolder folder_;
  workspace_access::DatabaseRegistry databases_;
  runtime::Runtime runtime_{2, 2};
  RecordingOpener opener_;
  FakeBookmarkService bookmarks_;
};

TEST_F(LaunchWorkspaceTest, OpensTheStoredCopysResourcesInOrder) {
  store("ws", {{"applications", Json::array({application("a", "Terminal"),
                                             application("b", "Safari", "com.apple.Safari")})},
               {"websites", Json::array({website("w", "https://example.com/")})}});
  const auto results = launch("ws");
  ASSERT_TRUE(results.ok()) << results.error();
  EXPECT_EQ(*results, (std::vector<LaunchResult>{{"Terminal", std::nullopt},
                                                 {"Safari", std::nullopt},
                                                 {"https://example.com/", std::nullopt}}));
  EXPECT_EQ(opener_.runs,
            (Runs{{"-a", "Terminal"}, {"-b", "com.apple.Safari"}, {"https://example.com/"}}));
}

TEST_F(LaunchWorkspaceTest, RepliesWithAnArrayWhenEveryResourceFails) {
  store("ws", {{"applications", Json::array({application("a", "Terminal")})},
               {"websites", Json::array({website("w", "https://example.com/")})}});
  opener_.outcomes = {RecordingOpener::failure({false, 1}),
                      RecordingOpener::failure({false, 1}, "x\n")};
  const auto results = launch("ws");
  // The reply counts as successful although both resources failed; their errors are in the
  // elements.
  ASSERT_TRUE(results.ok()) << results.error();
  EXPECT_EQ(*results,
            (std::vector<LaunchResult>{{"Terminal", "macOS open exited with exit status: 1"},
                                       {"https://example.com/", "x"}}));
}

TEST_F(LaunchWorkspaceTest, FailsAsAWholeBeforeOpeningAnything) {
  // All three lists are emptied, since one remaining resource would be enough to pass the check
  // for an empty launch.
  store("empty",
        {{"applications", Json::array()}, {"websites", Json::array()}, {"folders", Json::array()}});
  store("bad-name", {{"applications", Json::array({application("a", "-rf")})}});
  // The valid website comes first: a launch that checked each address just before opening it would
  // already have made one run.
  store("bad-url", {{"websites", Json::array({website("w1", "https://example.com/"),
                                              website("w2", "file:///etc/passwd")})}});
  // A string stands where a boolean belongs. Saving accepts it, so the error appears when the
  // launch reads the stored lists.
  store("unreadable",
        {{"folders", Json::array({{{"id", "f"}, {"path", "/tmp"}, {"securityScoped", "yes"}}})}});
  // Was not given to preload_workspace_database, unlike databases_.
  const workspace_access::DatabaseRegistry not_loaded;
  struct Case {
    const char* description;
    std::string id;
    const workspace_access::DatabaseRegistry& databases;
    std::string message;
  } cases[] = {
      {"unknown id", "never-saved", databases_,
       "no rows returned by a query that expected to return at least one row"},
      {"three empty lists", "empty", databases_, "Add a resource before launching"},
      {"invalid application", "bad-name", databases_, "Invalid application name"},
      {"one invalid website after a valid one", "bad-url", databases_,
       "Only HTTP/HTTPS URLs without credentials are supported"},
      {"stored lists of the wrong type", "unreadable", databases_,
       "invalid type for `securityScoped`"},
      {"database not loaded", "ws", not_loaded, "Workspace database is not loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto results = launch(c.id, c.databases);
    ASSERT_FALSE(results.ok());
    EXPECT_EQ(results.error(), c.message);
    // The runs are not cleared between cases, so a run made by an earlier case would show up here
    // too.
    EXPECT_TRUE(opener_.runs.empty());
  }
}

TEST_F(LaunchWorkspaceTest, ReportsAFailedWorkerAsTheRuntimeDescribesIt) {
  store("ws", {{"websites", Json::array({website("w", "https://example.com/")})}});
  // The exception leaves the opener on the blocking worker, and the runtime turns it into an error
  // for the whole launch instead of a result for the website.
  opener_.on_run = [](const auto&) -> void { throw std::runtime_error("worker lost"); };
  const auto results = launch("ws");
  ASSERT_FALSE(results.ok());
  // Built with the runtime's own function, so a change of its wording does not break this test.
  EXPECT_EQ(results.error(), runtime::Runtime::describe_failure("worker lost"));
}

}  // namespace
}  // namespace quillmar::launching
