/*
 * Tests capture_layout from application entries to the finished layout, and clip_text by itself.
 * The identities come from identify_applications reading a real desktop file in a temporary
 * folder, while the windows and monitors are made up with the test helpers.
 */
#include "window_layouts/capture_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/testing/temp_folder.h"
#include "window_layouts/testing/fake_window_system.h"

namespace quillmar::window_layouts {
namespace {

using testing::screen_with;
using testing::window;

class CaptureLayoutTest : public ::testing::Test {
 protected:
  // A workspace of an application known by its desktop entry's StartupWMClass and one known by
  // its bundle ID.
  Json workspace() {
    const auto entry = folder_ / "org.example.Notes.desktop";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n"
                            "StartupWMClass=QuillmarNotes\n";
    return Json{
        {"applications",
         Json::array({{{"id", "a1"}, {"name", "Notes"}, {"path", entry.string()}},
                      {{"id", "a2"}, {"name", "Files"}, {"bundleId", "org.example.Files"}}})}};
  }

  quillmar::testing::TempFolder folder_;
};

TEST_F(CaptureLayoutTest, RecordsTheWorkspacesWindowsWithTheirMonitorAndDesktop) {
  // The classes differ in case from StartupWMClass and from the bundle ID, so the matches also
  // prove that case is ignored.
  auto snapshot = screen_with({
      window("0x1", "quillmarnotes", "notes", 10, 1, {1700, 0, 400, 300}),
      window("0x2", "Other", "other"),
      window("0x3", "Org.example.Files", "files", std::nullopt, -1),
  });
  // The first window spans x 1700 to 2100, inside this monitor's 1600 to 3520, so it must be saved
  // as on HDMI-1.
  snapshot.monitors.push_back({"HDMI-1", {1600, 0, 1920, 1080}, {1600, 0, 1920, 1080}, false});
  snapshot.windows[0].state.minimized = true;
  const auto layout =
      capture_layout(snapshot, identify_applications(workspace()), "2026-12-17T09:00:00Z");
  ASSERT_TRUE(layout.ok()) << layout.error();
  // "Other" belongs to no application, so the remaining two take indexes 0 and 1 in their old
  // order.
  ASSERT_EQ(layout->windows.size(), 2u);
  EXPECT_EQ(layout->windows[0].resource_id, "a1");
  EXPECT_EQ(layout->windows[0].label, "Notes");
  EXPECT_EQ(layout->windows[0].monitor, "HDMI-1");
  EXPECT_EQ(layout->windows[0].desktop, 1);
  EXPECT_TRUE(layout->windows[0].state.minimized);
  EXPECT_EQ(layout->windows[1].resource_id, "a2");
  EXPECT_EQ(layout->windows[1].monitor, "screen");
  EXPECT_EQ(layout->windows[1].desktop, kAllDesktops);
  EXPECT_EQ(layout->desktops, (std::vector<SavedDesktop>{{0, "one"}, {1, "two"}}));
  EXPECT_EQ(layout->monitors.size(), 2u);
  // What is captured reads back through the launch's checks.
  EXPECT_TRUE(read_window_layout(Json::parse(json::write_compact(to_json(*layout)))).ok());
}

TEST_F(CaptureLayoutTest, SaysWhenNoWindowBelongsToTheWorkspace) {
  const auto layout = capture_layout(screen_with({window("0x2", "Other", "other")}),
                                     identify_applications(workspace()), "2026-12-17T09:00:00Z");
  ASSERT_FALSE(layout.ok());
  EXPECT_EQ(layout.error(), kNothingToCapture);
}

TEST(ClipTextTest, CutsAtACharacterBoundary) {
  EXPECT_EQ(clip_text("abc", 3), "abc");
  EXPECT_EQ(clip_text("abcd", 3), "abc");
  EXPECT_EQ(clip_text("ab\xC3\xA9", 3), "ab");  // é would be cut in half
  // Byte 4 lies inside the second three-byte character, so the cut falls back to 3 and one
  // character stays.
  EXPECT_EQ(clip_text("\xE2\x82\xAC\xE2\x82\xAC", 4), "\xE2\x82\xAC");
}

}  // namespace
}  // namespace quillmar::window_layouts
