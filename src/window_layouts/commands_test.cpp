// The window commands against a real library file and the fake window system.
#include <gtest/gtest.h>

#include "support/testing/temp_folder.h"
#include "window_layouts/capture_layout.h"
#include "window_layouts/capture_window_layout.h"
#include "window_layouts/close_workspace.h"
#include "window_layouts/testing/fake_window_system.h"
#include "window_layouts/window_layout_support.h"
#include "workspace_access/database_preload.h"
#include "workspace_access/resource_stage.h"
#include "workspace_access/workspace_store.h"
#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::window_layouts {
namespace {

using testing::FakeWindowSystem;
using testing::screen_with;
using testing::window;

// Holds one stored workspace, "ws", with two applications, and a fake screen with three windows.
// Each command gets the same registry and fake system, so a test steers it by changing `system_`
// before the call and then checks both the reply and what the database holds.
class WindowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        workspace_access::preload_workspace_database(databases_, folder_ / "quillmar.db").ok());
    Json workspace = workspace_access::testing::valid_workspace("ws");
    // The two applications are recognised differently: the terminal's window carries its bundle
    // id, while the editor has a null bundle id and must be found by its name.
    workspace["applications"] =
        Json::array({{{"id", "a1"}, {"name", "Terminal"}, {"bundleId", "org.example.Terminal"}},
                     {{"id", "a2"}, {"name", "Editor"}, {"bundleId", nullptr}}});
    // A member the commands know nothing of. It shows that a capture writes back the whole
    // document and not only the members it understands.
    workspace["futureMember"] = {{"kept", true}};
    ASSERT_TRUE(
        workspace_access::save_workspace(databases_, workspace, workspace_access::stage_unchanged)
            .ok());
    // Window "0x3" belongs to neither application, so it must stay out of captures and close
    // requests.
    system_.snapshots = {
        screen_with({window("0x1", "org.example.Terminal", "term", 7, 1),
                     window("0x2", "Editor", "editor"), window("0x3", "Other", "other")})};
  }

  // Reads the database afresh on each call, so a test sees what was saved and not what a command
  // returned. The workspace must exist, because the result is dereferenced unchecked.
  Json stored() { return Json::parse(*workspace_access::load_workspace_payload(databases_, "ws")); }

  // Members are destroyed in reverse order, so the registry goes before the folder that holds its
  // database file.
  quillmar::testing::TempFolder folder_;
  workspace_access::DatabaseRegistry databases_;
  runtime::Runtime runtime_{2, 2};
  FakeWindowSystem system_;
};

TEST_F(WindowCommandsTest, CaptureStoresOnlyTheLayoutAndRepliesWithTheStoredWorkspace) {
  const Json before = stored();
  // The clock is passed in so that `capturedAt` can be compared with an exact text.
  const auto captured = capture_window_layout({"ws"}, runtime_, databases_, &system_,
                                              [] { return std::string("2026-12-17T09:30:00Z"); });
  ASSERT_TRUE(captured.ok()) << captured.error();
  const Json after = stored();
  EXPECT_EQ(json::write_compact(*captured), json::write_compact(after));
  // With the layout taken out again, the document must equal the one from before the capture,
  // `futureMember` included.
  Json without = after;
  without.erase("windowLayout");
  EXPECT_EQ(without, before);
  const auto& layout = after.at("windowLayout");
  EXPECT_EQ(layout.at("capturedAt"), "2026-12-17T09:30:00Z");
  ASSERT_EQ(layout.at("windows").size(), 2u);
  EXPECT_EQ(layout.at("windows")[0].at("resourceId"), "a1");
  EXPECT_EQ(layout.at("windows")[0].at("desktop"), 1);
  EXPECT_EQ(layout.at("windows")[1].at("label"), "Editor");
}

TEST_F(WindowCommandsTest, CaptureKeepsTheUsersChoiceAndSaysWhyItCannot) {
  ASSERT_TRUE(capture_window_layout({"ws"}, runtime_, databases_, &system_).ok());
  // The first capture creates the layout. The flag is then switched off in the stored copy, and
  // the second capture must carry it over instead of writing its default again.
  Json workspace = stored();
  workspace["windowLayout"]["moveRunningWindows"] = false;
  ASSERT_TRUE(
      workspace_access::save_workspace(databases_, workspace, workspace_access::stage_unchanged)
          .ok());
  ASSERT_TRUE(capture_window_layout({"ws"}, runtime_, databases_, &system_).ok());
  EXPECT_EQ(stored()["windowLayout"]["moveRunningWindows"], false);

  system_.snapshots = {screen_with({window("0x3", "Other", "other")})};
  EXPECT_EQ(capture_window_layout({"ws"}, runtime_, databases_, &system_).error(),
            kNothingToCapture);
  system_.unavailable = "No X11 display and no GNOME Shell window service in this session";
  // The system's own reason is passed on word for word, as the user is to read it.
  EXPECT_EQ(capture_window_layout({"ws"}, runtime_, databases_, &system_).error(),
            *system_.unavailable);
  EXPECT_EQ(capture_window_layout({"ws"}, runtime_, databases_, nullptr).error(), kNoWindowSystem);
  // Cleared so that this text cannot be what the unknown workspace id below reports.
  system_.unavailable.reset();
  EXPECT_EQ(capture_window_layout({"nope"}, runtime_, databases_, &system_).error(),
            "no rows returned by a query that expected to return at least one row");
}

TEST_F(WindowCommandsTest, CaptureKeepsAnEditSavedWhileTheWindowsAreRead) {
  // The hook saves an edit in the middle of the capture. A capture that wrote back a document
  // loaded before the windows were read would lose the new description. An ASSERT in here leaves
  // only the lambda, not the test.
  system_.while_reading = [this] {
    Json edited = stored();
    edited["description"] = "Edited meanwhile";
    ASSERT_TRUE(
        workspace_access::save_workspace(databases_, edited, workspace_access::stage_unchanged)
            .ok());
  };
  ASSERT_TRUE(capture_window_layout({"ws"}, runtime_, databases_, &system_).ok());
  EXPECT_EQ(stored()["description"], "Edited meanwhile");
  EXPECT_TRUE(stored().contains("windowLayout"));

  // A workspace removed during the capture must make it fail, and the late save must not bring the
  // workspace back.
  system_.while_reading = [this] {
    ASSERT_TRUE(workspace_access::remove_workspace(databases_, "ws").ok());
  };
  EXPECT_FALSE(capture_window_layout({"ws"}, runtime_, databases_, &system_).ok());
  EXPECT_FALSE(workspace_access::load_workspace_payload(databases_, "ws").ok());
}

TEST_F(WindowCommandsTest, CloseAsksTheWorkspacesWindowsAndReportsTheOnesThatStay) {
  system_.refusing = {"0x2"};
  const auto closed = close_workspace({"ws"}, runtime_, databases_, &system_);
  ASSERT_TRUE(closed.ok()) << closed.error();
  // Both applications' windows go into a single request, so they share one wait instead of waiting
  // one after the other.
  EXPECT_EQ(system_.close_requests, (std::vector<std::vector<std::string>>{{"0x1", "0x2"}}));
  EXPECT_EQ(system_.close_waits.at(0), kCloseWait);
  EXPECT_EQ(
      json::write_compact(*closed),
      R"({"closed":["Terminal"],"stillOpen":[{"resource":"Editor","title":"editor"}],"note":null})");

  // Having nothing to close is a successful reply with a note, not an error.
  system_.snapshots = {screen_with({window("0x3", "Other", "other")})};
  EXPECT_EQ(
      json::write_compact(*close_workspace({"ws"}, runtime_, databases_, &system_)),
      R"({"closed":[],"stillOpen":[],"note":"None of the workspace's applications has a window open"})");
  // Still the one request from the first call: with no matching window the system is not asked at
  // all.
  EXPECT_EQ(system_.close_requests.size(), 1u);
}

TEST_F(WindowCommandsTest, SupportNamesTheSystemOrWhyNot) {
  EXPECT_EQ(json::write_compact(*window_layout_support(runtime_, &system_)),
            R"({"available":true,"system":"x11","reason":null})");
  system_.unavailable = "No window manager is running on this display";
  EXPECT_EQ(
      json::write_compact(*window_layout_support(runtime_, &system_)),
      R"({"available":false,"system":null,"reason":"No window manager is running on this display"})");
  // A null system is also answered with a reply that gives the reason, so the caller need not
  // treat it as a failure.
  EXPECT_EQ(window_layout_support(runtime_, nullptr)->at("reason"), kNoWindowSystem);
}

}  // namespace
}  // namespace quillmar::window_layouts
