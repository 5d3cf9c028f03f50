/*
 * Tests the reading and writing of helper messages around one valid snapshot text. The first test
 * reads that text as it stands; the second breaks it in one place per case and compares the whole
 * error message, path included. The last test covers the plan's exact JSON and the arrange and
 * close replies. Changing the sample therefore affects both snapshot tests.
 */
#include "window_layouts/window_snapshot.h"

#include <gtest/gtest.h>

namespace quillmar::window_layouts {
namespace {

// The two windows cover opposite cases: the first has its texts and pid but no startup id and sits
// on all desktops, the second has nulls for all of them but carries a startup id. The work area
// leaves a strip of 30 at the top, 30 + 970 = 1000, so it cannot be mistaken for the monitor's
// geometry.
constexpr const char* kSnapshot = R"({"system": "x11", "windowManager": "Openbox",
 "monitors": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000,
               "workArea": {"x": 0, "y": 30, "width": 1600, "height": 970}, "primary": true}],
 "desktops": {"count": 2, "current": 1, "names": ["one", "two"], "canAdd": true},
 "windows": [
   {"id": "0x1a00007", "pid": 1234, "class": "XTerm", "instance": "quillmar-one",
    "title": "one", "startupId": null, "desktop": -1, "x": 10, "y": 20, "width": 800,
    "height": 600, "maximized": false, "fullscreen": true, "minimized": false, "above": false},
   {"id": "0x1c00002", "pid": null, "class": null, "instance": null, "title": null,
    "startupId": "quillmar-7", "desktop": 1, "x": 0, "y": 0, "width": 1, "height": 1,
    "maximized": false, "fullscreen": false, "minimized": true, "above": false}]})";

TEST(WindowSnapshotTest, ReadsTheHelpersSnapshot) {
  const auto snapshot = read_snapshot(kSnapshot);
  ASSERT_TRUE(snapshot.ok()) << snapshot.error();
  EXPECT_EQ(snapshot->window_manager, "Openbox");
  EXPECT_EQ(snapshot->monitors.at(0).work_area, (Rect{0, 30, 1600, 970}));
  EXPECT_EQ(snapshot->desktops.current, 1);
  EXPECT_TRUE(snapshot->desktops.can_add);
  ASSERT_EQ(snapshot->windows.size(), 2u);
  EXPECT_EQ(snapshot->windows[0].pid, 1234);
  // -1 is kAllDesktops, the lowest value the reader accepts.
  EXPECT_EQ(snapshot->windows[0].desktop, -1);
  EXPECT_TRUE(snapshot->windows[0].state.fullscreen);
  // A null pid stays unset, whereas a null class is read as an empty text.
  EXPECT_EQ(snapshot->windows[1].pid, std::nullopt);
  EXPECT_EQ(snapshot->windows[1].window_class, "");
  EXPECT_EQ(snapshot->windows[1].startup_id, "quillmar-7");
  EXPECT_TRUE(snapshot->windows[1].state.minimized);
}

// Each case swaps the fragment `from` for `to` in the valid text, so the expected message comes
// from that one change.
TEST(WindowSnapshotTest, RefusesRepliesThatBreakTheShape) {
  struct Case {
    const char* description;
    std::string from;
    std::string to;
    const char* message;
  };
  // Some cases show which check speaks first. With no monitors, the leftover "x" member is unknown
  // too, yet the empty list is reported because it was found earlier. A current of 2 passes the
  // range of 0 to 63 and fails only against the count of 2.
  const Case cases[] = {
      {"a key given twice", R"("pid": 1234,)", R"("pid": 1234, "pid": 1,)",
       "The window helper's reply is not JSON: the key \"pid\" is given twice"},
      {"no monitors", R"("monitors": [{"name")", R"("monitors": [], "x": [{"name")",
       "The window helper's reply is damaged: snapshot.monitors: must not be empty"},
      {"an unknown member", R"("windowManager")", R"("wm": 1, "windowManager")",
       "The window helper's reply is damaged: snapshot: unknown member \"wm\""},
      {"pid zero", R"("pid": 1234)", R"("pid": 0)",
       "The window helper's reply is damaged: snapshot.windows[0].pid: must be from 1 to "
       "4194304"},
      {"current past count", R"("current": 1)", R"("current": 2)",
       "The window helper's reply is damaged: snapshot.desktops: current must be below count"},
      {"an empty window id", R"("id": "0x1a00007")", R"("id": "")",
       "The window helper's reply is damaged: snapshot.windows[0].id: must not be empty"},
      {"a work area without height", R"(, "height": 970})", "}",
       "The window helper's reply is damaged: snapshot.monitors[0].workArea.height: is "
       "missing"},
      {"desktop names of numbers", R"(["one", "two"])", "[1]",
       "The window helper's reply is damaged: snapshot.desktops.names: must hold texts of at most "
       "512 "
       "bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    std::string text = kSnapshot;
    // Only the first occurrence is replaced, and the fragment must match the sample to the letter,
    // spaces included. The assertion stops the test if an edit to the sample leaves a case with
    // nothing to replace.
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const auto read = read_snapshot(text);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), c.message);
  }
  // Only the start is compared, since the rest is the JSON parser's own wording.
  EXPECT_EQ(read_snapshot("").error().rfind("The window helper's reply is not JSON: ", 0), 0u);
}

TEST(WindowSnapshotTest, WritesThePlanAndReadsTheReplies) {
  // The values are given by position: the frame as x, y, width, height and the state as maximized,
  // fullscreen, minimized, above. The text comparison also fixes the order of the members.
  ArrangePlan plan{3, {{"0x1", 2, {10, 20, 300, 200}, {true, false, false, true}}}};
  EXPECT_EQ(
      json::write_compact(to_json(plan)),
      R"({"desktops":3,"windows":[{"id":"0x1","desktop":2,"x":10,"y":20,"width":300,)"
      R"("height":200,"maximized":true,"fullscreen":false,"minimized":false,"above":true}]})");
  // An empty plan still writes its windows array, but no desktops member.
  EXPECT_EQ(json::write_compact(to_json(ArrangePlan{})), R"({"windows":[]})");

  const auto outcomes = read_arrange_reply(
      R"({"windows": [{"id": "0x1", "error": null}, {"id": "0x2", "error": "gone"}]})");
  ASSERT_TRUE(outcomes.ok()) << outcomes.error();
  // A null error means the window was arranged.
  EXPECT_EQ(outcomes->at(0).error, std::nullopt);
  EXPECT_EQ(outcomes->at(1).error, "gone");

  const auto closed = read_close_reply(R"({"closed": ["0x1"], "stillOpen": ["0x2", "0x3"]})");
  ASSERT_TRUE(closed.ok()) << closed.error();
  EXPECT_EQ(closed->closed, std::vector<std::string>{"0x1"});
  EXPECT_EQ(closed->still_open, (std::vector<std::string>{"0x2", "0x3"}));
  // A number in place of an id refuses the whole reply, even though the other list is fine.
  EXPECT_EQ(read_close_reply(R"({"closed": [1], "stillOpen": []})").error(),
            "The window helper's reply is damaged: close.closed: must hold window ids");
}

}  // namespace
}  // namespace quillmar::window_layouts
