// Launches of workspaces with a window layout, through launch_workspace, with the recording
// opener and the fake window system.
#include "launching/layout_launch.h"

#include <gtest/gtest.h>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "launching/testing/recording_opener.h"
#include "support/testing/temp_folder.h"
#include "window_layouts/testing/fake_window_system.h"
#include "window_layouts/window_layout_support.h"
#include "workspace_access/database_preload.h"
#include "workspace_access/resource_stage.h"
#include "workspace_access/workspace_store.h"
#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::launching {
namespace {

using namespace std::chrono_literals;
using folder_selection::testing::FakeBookmarkService;
using testing::RecordingOpener;
using window_layouts::testing::FakeWindowSystem;
using window_layouts::testing::screen_with;
using window_layouts::testing::window;

Json layout() {
  return Json::parse(R"({"capturedAt": "2026-12-17T09:00:00Z", "system": "x11",
    "moveRunningWindows": true, "monitors": [{"name": "screen", "x": 0, "y": 0, "width": 1600,
    "height": 1000}], "desktops": [],
    "windows": [{"resourceId": "a1", "label": "Terminal", "class": "XTerm", "instance": "one",
      "title": "one", "monitor": "screen", "desktop": 1, "x": 10, "y": 20, "width": 800,
      "height": 600, "maximized": false, "fullscreen": false, "minimized": true,
      "above": false}]})");
}

class LayoutLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        workspace_access::preload_workspace_database(databases_, folder_ / "quillmar.db").ok());
  }

  void store(Json window_layout) {
    Json workspace = workspace_access::testing::valid_workspace("ws");
    workspace["applications"] =
        Json::array({{{"id", "a1"}, {"name", "Terminal"}, {"bundleId", nullptr}},
                     {{"id", "a2"}, {"name", "Editor"}, {"bundleId", nullptr}}});
    if (!window_layout.is_null()) workspace["windowLayout"] = std::move(window_layout);
    ASSERT_TRUE(
        workspace_access::save_workspace(databases_, workspace, workspace_access::stage_unchanged)
            .ok());
  }

  std::string launch(window_layouts::WindowSystem* system) {
    const auto results = launch_workspace(
        Params{"ws"},
        LaunchServices{runtime_, databases_, opener_, bookmarks_, system, {100ms, 5ms}});
    return results.ok() ? json::write_compact(to_json(*results)) : results.error();
  }

  quillmar::testing::TempFolder folder_;
  workspace_access::DatabaseRegistry databases_;
  runtime::Runtime runtime_{2, 2};
  RecordingOpener opener_;
  FakeBookmarkService bookmarks_;
  FakeWindowSystem system_;
};

TEST_F(LayoutLaunchTest, WithoutALayoutTheLaunchIsAsBefore) {
  store(nullptr);
  EXPECT_EQ(launch(&system_),
            R"([{"resource":"Terminal","error":null},{"resource":"Editor","error":null},)"
            R"({"resource":"https://example.com/","error":null}])");
  EXPECT_EQ(system_.snapshots_taken, 0);
}

TEST_F(LayoutLaunchTest, ArrangesTheWindowOfTheStartedProgramAndNotesIt) {
  store(layout());
  // quillmar-open reports the process it started; the window appears on the second look.
  opener_.outcomes = {process::Output{{}, "started 4242\n", {}}};
  system_.snapshots = {screen_with({}), screen_with({}),
                       screen_with({window("0x7", "Whatever", "whatever", 4242)})};
  EXPECT_EQ(launch(&system_),
            R"([{"resource":"Terminal","error":null,"note":"Arranged on desktop 2"},)"
            R"({"resource":"Editor","error":null},)"
            R"({"resource":"https://example.com/","error":null}])");
  ASSERT_EQ(system_.plans.size(), 1u);
  EXPECT_EQ(system_.plans[0].windows.at(0).id, "0x7");
  EXPECT_TRUE(system_.plans[0].windows.at(0).state.minimized);
}

TEST_F(LayoutLaunchTest, ADamagedLayoutOrNoWindowSystemIsOneNote) {
  struct Case {
    const char* description;
    Json window_layout;
    bool unavailable;
    bool no_system;
    std::string note;
  };
  Json damaged = layout();
  damaged["windows"][0]["width"] = -1;
  const Case cases[] = {
      {"damaged", damaged, false, false, window_layouts::kLayoutIgnored},
      {"unavailable", layout(), true, false,
       "Windows were not arranged: No window manager is running on this display"},
      {"no window system", layout(), false, true, window_layouts::kNoWindowSystem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    store(c.window_layout);
    FakeWindowSystem system;
    if (c.unavailable) system.unavailable = "No window manager is running on this display";
    EXPECT_EQ(launch(c.no_system ? nullptr : &system),
              R"([{"resource":"Terminal","error":null,"note":")" + c.note +
                  R"("},{"resource":"Editor","error":null},)"
                  R"({"resource":"https://example.com/","error":null}])");
    EXPECT_TRUE(system.plans.empty());
  }
}

TEST(StartedPidTest, ReadsTheLineOfTheOpener) {
  struct Case {
    const char* output;
    std::optional<int> pid;
  } cases[] = {{"started 1234\n", 1234},
               {"note\nstarted 7", 7},
               {"", std::nullopt},
               {"started -3\n", std::nullopt},
               {"started 12x\n", std::nullopt},
               {"started 99999999999\n", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(started_pid(c.output), c.pid);
  }
}

}  // namespace
}  // namespace quillmar::launching
