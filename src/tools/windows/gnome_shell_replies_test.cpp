/*
 * Feeds hand-written JSON to the reply readers and compares the plan writer's output with exact
 * text. Snapshot tests start from snapshot_reply(), which wraps one window's members in an
 * otherwise valid reply, so a test changes only the window it is about. Successful results are
 * written back as JSON and compared as a whole, which covers all members at once; refused replies
 * are compared by their message.
 */
#include "tools/windows/gnome_shell_replies.h"

#include <gtest/gtest.h>

namespace quillmar::tools {
namespace {

// A reply as the extension writes it, with one window; `window` replaces the window's members.
std::string snapshot_reply(const std::string& window =
                               R"("id":"42","pid":77,"class":"XTerm","instance":"one",)"
                               R"("title":"one","startupId":null,"desktop":-1,"x":-5,"y":40,)"
                               R"("width":500,"height":400,"maximized":false,"fullscreen":false,)"
                               R"("minimized":true,"above":true)") {
  // Names three desktops with a count of 2, so that reading it also exercises the cut to the
  // count.
  return R"({"system":"gnome-shell","windowManager":"GNOME Shell","monitors":[{"name":"Meta-0",)"
         R"("x":0,"y":0,"width":1280,"height":800,"workArea":{"x":0,"y":32,"width":1280,)"
         R"("height":768},"primary":true}],"desktops":{"count":2,"current":1,"names":["one",)"
         R"("two","three"],"canAdd":true},"windows":[{)" +
         window + "}]}";
}

TEST(GnomeShellRepliesTest, ReadsTheExtensionsSnapshot) {
  const auto snapshot = read_shell_snapshot(snapshot_reply());
  ASSERT_TRUE(snapshot.ok()) << snapshot.error();
  // Written back, it is the documented snapshot, with names beyond the count left out.
  EXPECT_EQ(json::write_compact(to_json(*snapshot)),
            R"({"system":"gnome-shell","windowManager":"GNOME Shell","monitors":[{"name":"Meta-0",)"
            R"("x":0,"y":0,"width":1280,"height":800,"workArea":{"x":0,"y":32,"width":1280,)"
            R"("height":768},"primary":true}],"desktops":{"count":2,"current":1,"names":["one",)"
            R"("two"],"canAdd":true},"windows":[{"id":"42","pid":77,"class":"XTerm",)"
            R"("instance":"one","title":"one","startupId":null,"desktop":-1,"x":-5,"y":40,)"
            R"("width":500,"height":400,"maximized":false,"fullscreen":false,"minimized":true,)"
            R"("above":true}]})");
}

TEST(GnomeShellRepliesTest, CleansAndBoundsTexts) {
  const std::string long_title(600, 't');
  const auto snapshot = read_shell_snapshot(snapshot_reply(
      R"("id":"42","pid":null,"class":"X\u0007Term","instance":"","title":")" + long_title +
      R"(","startupId":"s1","desktop":0,"x":0,"y":0,"width":1,"height":1,"maximized":true,)"
      R"("fullscreen":true,"minimized":false,"above":false)"));
  ASSERT_TRUE(snapshot.ok()) << snapshot.error();
  const WindowInfo& window = snapshot->windows.at(0);
  EXPECT_FALSE(window.pid.has_value());
  EXPECT_EQ(window.window_class, "XTerm");
  EXPECT_EQ(window.title, std::string(kMaxTextBytes, 't'));
  EXPECT_EQ(window.startup_id, "s1");
}

TEST(GnomeShellRepliesTest, RefusesAnUnreadableSnapshotNamingTheMember) {
  const std::string prefix = "GNOME Shell's window service sent a snapshot that cannot be read: ";
  // The replies may stop right after the faulty member: the members missing behind it raise faults
  // too, but only the first is kept. In the window without an id, "pid" is fine and "id" is named
  // because it is read first.
  struct Case {
    const char* description;
    std::string reply;
    std::string message;
  } cases[] = {
      {"not an object", "[]", prefix + "the reply: expected an object"},
      {"a window without an id", snapshot_reply(R"("pid":1)"),
       prefix + "windows[0].id: expected a string"},
      {"an id that is no window id", snapshot_reply(R"("id":"4 2")"),
       prefix + "windows[0].id: expected a window id"},
      {"a desktop out of range",
       snapshot_reply(R"("id":"42","pid":null,"class":"","instance":"","title":"",)"
                      R"("startupId":null,"desktop":64)"),
       prefix + "windows[0].desktop: expected a number in range"},
      {"a huge unsigned pid", snapshot_reply(R"("id":"42","pid":18446744073709551615)"),
       prefix + "windows[0].pid: expected a number in range"},
      {"a monitor without a work area",
       R"({"system":"gnome-shell","windowManager":"GNOME Shell","monitors":[{"name":"M","x":0,)"
       R"("y":0,"width":1,"height":1,"primary":true}]})",
       prefix + "monitors[0].workArea: expected an object"},
      {"not JSON", "{", "GNOME Shell's window service sent a snapshot that is not JSON: "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.description);
    const auto snapshot = read_shell_snapshot(test.reply);
    ASSERT_FALSE(snapshot.ok());
    // Compares only as many characters as the case gives, because the JSON parser's own reason
    // follows in the last case and is not fixed here.
    EXPECT_EQ(snapshot.error().substr(0, test.message.size()), test.message);
  }
}

TEST(GnomeShellRepliesTest, GivesOneOutcomePerPlannedWindowInThePlansOrder) {
  ArrangePlan plan;
  plan.windows = {{"1", {}}, {"2", {}}, {"3", {}}};
  // The reply answers for window 2 before window 1 and leaves out window 3. The result must be
  // back in the order 1, 2, 3, with an error filled in for 3.
  const auto outcomes = read_shell_outcomes(
      R"({"windows":[{"id":"2","error":"The window has closed"},{"id":"1","error":null}]})", plan);
  ASSERT_TRUE(outcomes.ok()) << outcomes.error();
  EXPECT_EQ(json::write_compact(to_json(*outcomes)),
            R"({"windows":[{"id":"1","error":null},{"id":"2","error":"The window has closed"},)"
            R"({"id":"3","error":"GNOME Shell did not arrange the window"}]})");
}

TEST(GnomeShellRepliesTest, WritesThePlanTheExtensionReads) {
  ArrangePlan plan;
  plan.desktops = 3;
  // The four flags are maximized, fullscreen, minimized and above, in that order. They alternate,
  // so that swapping two neighbours would change the text.
  plan.windows = {{"42", {kAllDesktops, {-5, 40, 500, 400}, true, false, true, false}}};
  // The members are expected in alphabetical order, not in the order in which write_shell_plan
  // adds them.
  EXPECT_EQ(
      write_shell_plan(plan),
      R"({"desktops":3,"windows":[{"above":false,"desktop":-1,"fullscreen":false,)"
      R"("height":400,"id":"42","maximized":true,"minimized":true,"width":500,"x":-5,"y":40}]})");
}

}  // namespace
}  // namespace quillmar::tools
