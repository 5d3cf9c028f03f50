/*
 * Checks the reading of arrange plans, the JSON written for snapshots and replies, and the
 * cleaning of outside text. The plan tests start from one valid window and change a single thing
 * in it, so that a refusal can have only that cause, and they compare whole messages because the
 * place named in them is part of what is promised. The writing tests compare exact strings, which
 * pins the order of the members as well as their values.
 */
#include "tools/windows/window_snapshot.h"

#include <gtest/gtest.h>

namespace quillmar::tools {
namespace {

// The members of one valid window without the braces around them, so that a test can append a
// member or replace one before plan_with closes the object.
constexpr const char* kWindow =
    R"("id":"0x1a00007","desktop":1,"x":-10,"y":20,"width":800,"height":600,)"
    R"("maximized":true,"fullscreen":false,"minimized":false,"above":true)";

std::string plan_with(const std::string& window_members) {
  return R"({"windows":[{)" + window_members + "}]}";
}

// The four numbers of the first frame all differ, so a value stored in the wrong field shows up.
// Each flag is true in one window and false in the other, and the second window sits on the lowest
// desktop, width and height allowed.
TEST(ArrangePlanTest, ReadsTheDocumentedPlan) {
  const auto plan = parse_arrange_plan(
      std::string(R"({"desktops":3,"windows":[{)") + kWindow +
      R"(},{"id":"0x2","desktop":-1,"x":0,"y":0,"width":1,"height":1,"maximized":false,)"
      R"("fullscreen":true,"minimized":true,"above":false}]})");
  ASSERT_TRUE(plan.ok()) << plan.error();
  EXPECT_EQ(plan->desktops, 3);
  ASSERT_EQ(plan->windows.size(), 2u);
  EXPECT_EQ(plan->windows[0].id, "0x1a00007");
  // The values follow the order of the fields in WindowPlacement. The last four are all bool, so
  // reordering those fields would still compile and change what is expected here.
  const WindowPlacement first{1, {-10, 20, 800, 600}, true, false, false, true};
  EXPECT_EQ(plan->windows[0].placement, first);
  const WindowPlacement second{kAllDesktops, {0, 0, 1, 1}, false, true, true, false};
  EXPECT_EQ(plan->windows[1].placement, second);
}

TEST(ArrangePlanTest, DesktopsMayBeAbsentOrNull) {
  for (const char* text : {R"({"windows":[]})", R"({"desktops":null,"windows":[]})"}) {
    const auto plan = parse_arrange_plan(text);
    ASSERT_TRUE(plan.ok()) << plan.error();
    EXPECT_FALSE(plan->desktops.has_value());
  }
}

TEST(ArrangePlanTest, RefusesWhatIsOutOfBoundsWithItsPlace) {
  const std::string window = kWindow;
  // Works on a fresh copy of the window each time. The text to replace must be spelled exactly as
  // in kWindow: if find does not meet it, replace throws std::out_of_range. To remove a member,
  // its comma goes with it, as in "x":-10, or the JSON itself would be broken.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = window;
    text.replace(text.find(from), from.size(), to);
    return plan_with(text);
  };
  struct Case {
    const char* description;
    std::string text;
    // What follows the "not valid" prefix, compared in full. Empty means the text must already
    // fail as JSON; then only the prefix is checked, which leaves the parser free in its wording.
    std::string message;
  } cases[] = {
      {"not JSON", "{", ""},
      {"an array", "[]", "expected an object, got an array"},
      {"no windows", "{}", "lacks the member \"windows\""},
      {"windows not an array", R"({"windows":{}})", "windows: expected an array, got an object"},
      {"a window not an object", R"({"windows":[1]})",
       "windows[0]: expected an object, got an integer"},
      {"no desktops at all", R"({"desktops":0,"windows":[]})", "desktops: must be from 1 to 64"},
      {"too many desktops", R"({"desktops":65,"windows":[]})", "desktops: must be from 1 to 64"},
      {"unknown top member", R"({"windows":[],"extra":1})", "has an unknown member \"extra\""},
      {"unknown window member", plan_with(window + R"(,"monitor":"x")"),
       "windows[0].has an unknown member \"monitor\""},
      {"missing member", replaced(R"("x":-10,)", ""), "windows[0].lacks the member \"x\""},
      {"desktop below all", replaced(R"("desktop":1)", R"("desktop":-2)"),
       "windows[0].desktop: must be from -1 to 63"},
      {"desktop beyond the last", replaced(R"("desktop":1)", R"("desktop":64)"),
       "windows[0].desktop: must be from -1 to 63"},
      {"x beyond 16 bits", replaced(R"("x":-10)", R"("x":-32769)"),
       "windows[0].x: must be from -32768 to 32767"},
      {"huge unsigned width", replaced(R"("width":800)", R"("width":18446744073709551615)"),
       "windows[0].width: must be from 1 to 32767"},
      {"zero height", replaced(R"("height":600)", R"("height":0)"),
       "windows[0].height: must be from 1 to 32767"},
      {"fractional width", replaced(R"("width":800)", R"("width":800.5)"),
       "windows[0].width: expected an integer, got a number"},
      {"state as a number", replaced(R"("above":true)", R"("above":1)"),
       "windows[0].above: expected true or false, got an integer"},
      {"id not a string", replaced(R"("id":"0x1a00007")", R"("id":7)"),
       "windows[0].id: expected a string, got an integer"},
      {"id with a space", replaced(R"("id":"0x1a00007")", R"("id":"0x1 2")"),
       "windows[0].id: is not a window id"},
      {"empty id", replaced(R"("id":"0x1a00007")", R"("id":"")"),
       "windows[0].id: is not a window id"},
      {"repeated key", replaced(R"("x":-10)", R"("x":-10,"x":5)"), ""},
      {"a window twice", R"({"windows":[{)" + window + "},{" + window + "}]}",
       "windows[1].id: the window 0x1a00007 is listed twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto plan = parse_arrange_plan(c.text);
    ASSERT_FALSE(plan.ok());
    if (c.message.empty()) {
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with the prefix.
      EXPECT_EQ(plan.error().rfind("The arrange plan is not valid JSON: ", 0), 0u) << plan.error();
    } else {
      EXPECT_EQ(plan.error(), "The arrange plan is not valid: " + c.message);
    }
  }
}

// The loop includes kMaxWindows itself and so writes 101 windows. They are valid and have ids of
// their own, 0x1 to 0x101, which leaves their number as the only reason to refuse. The expected
// message spells out 100 and must follow a change of the limit.
TEST(ArrangePlanTest, RefusesMoreThanTheWindowLimit) {
  std::string text = R"({"windows":[)";
  for (std::size_t index = 0; index <= kMaxWindows; ++index) {
    if (index > 0) text += ",";
    text += R"({"id":"0x)" + std::to_string(index + 1) +
            R"(","desktop":0,"x":0,"y":0,"width":1,"height":1,"maximized":false,)"
            R"("fullscreen":false,"minimized":false,"above":false})";
  }
  const auto plan = parse_arrange_plan(text + "]}");
  ASSERT_FALSE(plan.ok());
  EXPECT_EQ(plan.error(),
            "The arrange plan is not valid: windows: at most 100 windows can be arranged");
}

// The monitor's geometry is expected flat and its work area nested. startup_id is left unset to
// show that it is written as null and not left out, and the empty desktop name must keep its place
// in the list, since names go by position.
TEST(SnapshotJsonTest, WritesTheDocumentedMembersInOrder) {
  Snapshot snapshot;
  snapshot.system = "x11";
  snapshot.window_manager = "Openbox";
  snapshot.monitors = {{"screen", {0, 0, 1600, 1000}, {0, 30, 1600, 970}, true}};
  snapshot.desktops = {2, 1, {"one", ""}, true};
  WindowInfo window;
  window.id = "0x1a00007";
  window.pid = 1234;
  window.window_class = "XTerm";
  window.instance = "quillmar-one";
  window.title = "one";
  window.placement = {kAllDesktops, {10, 20, 800, 600}, false, false, true, false};
  snapshot.windows = {window};
  EXPECT_EQ(json::write_compact(to_json(snapshot)),
            R"({"system":"x11","windowManager":"Openbox","monitors":[{"name":"screen","x":0,)"
            R"("y":0,"width":1600,"height":1000,"workArea":{"x":0,"y":30,"width":1600,)"
            R"("height":970},"primary":true}],"desktops":{"count":2,"current":1,"names":["one",)"
            R"(""],"canAdd":true},"windows":[{"id":"0x1a00007","pid":1234,"class":"XTerm",)"
            R"("instance":"quillmar-one","title":"one","startupId":null,"desktop":-1,"x":10,)"
            R"("y":20,"width":800,"height":600,"maximized":false,"fullscreen":false,)"
            R"("minimized":true,"above":false}]})");
}

// A window without an error keeps the member, with null, and an empty list is written as []. The
// types are named because bare braces would not say which to_json is meant.
TEST(SnapshotJsonTest, WritesTheReplies) {
  EXPECT_EQ(
      json::write_compact(to_json(
          std::vector<WindowOutcome>{{"0x1", std::nullopt}, {"0x2", "The window has closed"}})),
      R"({"windows":[{"id":"0x1","error":null},{"id":"0x2","error":"The window has closed"}]})");
  EXPECT_EQ(json::write_compact(to_json(CloseOutcome{{"0x1"}, {}})),
            R"({"closed":["0x1"],"stillOpen":[]})");
}

TEST(OutsideTextTest, ReplacesDropsAndCuts) {
  struct Case {
    const char* description;
    // A literal is split after a hex escape when a hex digit follows: "\xffb" would be read as one
    // escape, not as the byte 0xff and a b.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain", "xterm", "xterm"},
      {"invalid byte",
       "a\xff"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"control characters", "a\nb\x1b[31m\x7f", "ab[31m"},
      {"at the limit", std::string(kMaxTextBytes, 'a'), std::string(kMaxTextBytes, 'a')},
      {"over the limit", std::string(kMaxTextBytes + 5, 'a'), std::string(kMaxTextBytes, 'a')},
      // 511 bytes and then a two-byte character: it does not fit and is left out whole.
      {"cut at a character boundary", std::string(kMaxTextBytes - 1, 'a') + "\xC3\xA9",
       std::string(kMaxTextBytes - 1, 'a')},
  };
  // In the control character case only the line feed, the escape byte and 0x7f go; the "[31m"
  // after the escape is printable and stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outside_text(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace quillmar::tools
