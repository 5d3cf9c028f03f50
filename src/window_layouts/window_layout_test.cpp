/*
 * Checks the layout reader and writer against one valid record: it must survive a round trip, and
 * each of a table of single damages must be refused with an exact message. The workspace reader is
 * checked apart, for telling a missing layout from a damaged one.
 */
#include "window_layouts/window_layout.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillmar::window_layouts {
namespace {

// Holds every member the reader asks for, since a missing one is a fault. The window uses the
// all-desktops mark -1 and a negative x, so that these are shown to be accepted. Each call parses
// a new value, which a test may change freely.
Json valid_layout() {
  return Json::parse(R"({
    "capturedAt": "2026-12-17T09:00:00Z", "system": "x11", "moveRunningWindows": true,
    "monitors": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000}],
    "desktops": [{"number": 0, "name": "one"}, {"number": 1, "name": "two"}],
    "windows": [{"resourceId": "a1", "label": "Terminal", "class": "XTerm",
                 "instance": "quillmar-one", "title": "one", "monitor": "screen", "desktop": -1,
                 "x": -10, "y": 20, "width": 800, "height": 600, "maximized": true,
                 "fullscreen": false, "minimized": false, "above": true}]})");
}

TEST(WindowLayoutTest, ReadsAndWritesTheSameRecord) {
  const auto layout = read_window_layout(valid_layout());
  ASSERT_TRUE(layout.ok()) << layout.error();
  EXPECT_EQ(layout->windows.at(0).desktop, kAllDesktops);
  EXPECT_EQ(layout->windows.at(0).frame, (Rect{-10, 20, 800, 600}));
  EXPECT_TRUE(layout->windows.at(0).state.maximized);
  EXPECT_TRUE(layout->windows.at(0).state.above);
  const auto text = json::write_compact(to_json(*layout));
  // Comparing parsed values does not depend on the order of members, so the order is checked on
  // the text below.
  EXPECT_EQ(Json::parse(text), valid_layout());
  // The first 60 characters reach into the third member, enough to show that the members come out
  // in the order they were written and not sorted by name, where desktops would follow capturedAt.
  EXPECT_EQ(text.substr(0, 60), R"({"capturedAt":"2026-12-17T09:00:00Z","system":"x11","moveRun)");
}

// Messages are compared whole, path included, because the path tells a user which member of which
// item is wrong. The limits are tried just outside: 101 windows, 17 monitors, 513 bytes, desktop
// -2 and desktop number 64.
TEST(WindowLayoutTest, RefusesDamagedLayoutsNamingTheFault) {
  struct Case {
    const char* description;
    std::function<void(Json&)> damage;
    const char* message;
  };
  // One byte over the limit of 512. The title case captures this string by reference, so it has to
  // live as long as the table.
  const std::string long_text(513, 'x');
  const Case cases[] = {
      {"not an object", [](Json& l) { l = Json::array(); }, "windowLayout: must be an object"},
      {"time missing", [](Json& l) { l.erase("capturedAt"); },
       "windowLayout.capturedAt: is missing"},
      {"time not RFC 3339", [](Json& l) { l["capturedAt"] = "yesterday"; },
       "windowLayout.capturedAt: must be an RFC 3339 date and time"},
      {"unknown system", [](Json& l) { l["system"] = "wayland"; },
       "windowLayout.system: must be \"x11\" or \"gnome-shell\""},
      {"flag of another type", [](Json& l) { l["moveRunningWindows"] = 1; },
       "windowLayout.moveRunningWindows: must be true or false"},
      {"unknown member", [](Json& l) { l["extra"] = 1; }, "windowLayout: unknown member \"extra\""},
      {"unknown member of a window", [](Json& l) { l["windows"][0]["pid"] = 1; },
       "windowLayout.windows[0]: unknown member \"pid\""},
      {"101 windows",
       [](Json& l) {
         // The window is copied before the array is emptied, as it would be gone afterwards.
         const Json one = l["windows"][0];
         l["windows"] = Json::array();
         for (int i = 0; i < 101; ++i) l["windows"].push_back(one);
       },
       "windowLayout.windows: must have at most 100 items"},
      {"17 monitors",
       [](Json& l) {
         // The valid record already has one monitor, so 16 more make 17.
         for (int i = 0; i < 16; ++i) l["monitors"].push_back(l["monitors"][0]);
       },
       "windowLayout.monitors: must have at most 16 items"},
      {"a title over 512 bytes", [&](Json& l) { l["windows"][0]["title"] = long_text; },
       "windowLayout.windows[0].title: must be at most 512 bytes"},
      {"a zero width", [](Json& l) { l["windows"][0]["width"] = 0; },
       "windowLayout.windows[0].width: must be from 1 to 65535"},
      {"a coordinate past the X range", [](Json& l) { l["windows"][0]["x"] = 40000; },
       "windowLayout.windows[0].x: must be from -32767 to 32767"},
      {"a huge unsigned number", [](Json& l) { l["windows"][0]["y"] = 18446744073709551615ULL; },
       "windowLayout.windows[0].y: must be from -32767 to 32767"},
      {"a fractional coordinate", [](Json& l) { l["windows"][0]["x"] = 1.5; },
       "windowLayout.windows[0].x: must be an integer"},
      {"desktop below all", [](Json& l) { l["windows"][0]["desktop"] = -2; },
       "windowLayout.windows[0].desktop: must be from -1 to 63"},
      {"desktop number 64", [](Json& l) { l["desktops"][1]["number"] = 64; },
       "windowLayout.desktops[1].number: must be from 0 to 63"},
      {"a null label", [](Json& l) { l["windows"][0]["label"] = nullptr; },
       "windowLayout.windows[0].label: is missing"},
      {"a window that is a string", [](Json& l) { l["windows"][0] = "w"; },
       "windowLayout.windows[0]: must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Every case starts from an undamaged record, so the one change it makes is the only possible
    // cause of the message.
    Json layout = valid_layout();
    c.damage(layout);
    const auto read = read_window_layout(layout);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), c.message);
  }
}

TEST(WindowLayoutTest, AWorkspaceWithoutLayoutHasNone) {
  // One record lacks the member and one has it as null; both must read as success without a value.
  for (const Json& workspace : {Json::object(), Json{{"windowLayout", nullptr}}}) {
    const auto read = read_workspace_layout(workspace);
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read->has_value());
  }
  // A member that is present but of the wrong type must not pass for a workspace without a layout.
  const auto damaged = read_workspace_layout(Json{{"windowLayout", 3}});
  ASSERT_FALSE(damaged.ok());
  EXPECT_EQ(damaged.error(), "windowLayout: must be an object");
}

}  // namespace
}  // namespace quillmar::window_layouts
