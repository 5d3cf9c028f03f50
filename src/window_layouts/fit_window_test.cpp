/*
 * Checks `fit_window` through two tables, one for frames and one for desktops. Each row builds a
 * layout and a saved window with the helpers, puts its own monitors or desktop rule into a fake
 * snapshot, and compares the fitted result. SCOPED_TRACE names the row in a failure, since the
 * rows share their assertions.
 */
#include "window_layouts/fit_window.h"

#include <gtest/gtest.h>

#include "window_layouts/testing/fake_window_system.h"

namespace quillmar::window_layouts {
namespace {

using testing::screen_with;

// An empty list gives a layout that names no monitor, for the case where the window's own frame
// has to say where it was.
WindowLayout saved_on(std::vector<SavedMonitor> monitors) {
  WindowLayout layout;
  layout.monitors = std::move(monitors);
  return layout;
}

SavedWindow saved_window(std::string monitor, Rect frame, int desktop = 0) {
  SavedWindow window;
  window.monitor = std::move(monitor);
  window.frame = frame;
  window.desktop = desktop;
  return window;
}

TEST(FitWindowTest, PutsTheFrameOnTheMonitorAsItIsNow) {
  struct Case {
    const char* description;
    std::vector<SavedMonitor> saved_monitors;
    SavedWindow window;
    std::vector<Monitor> monitors;
    Rect expected;
  };
  const Monitor left{"DP-1", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, true};
  // The work area starts 30 pixels below the top of this monitor, so no frame fitted here can have
  // a y under 30.
  const Monitor right{"HDMI-1", {1600, 0, 1920, 1080}, {1600, 30, 1920, 1050}, false};
  // Two rows worked through: "HDMI-1" moved from x 0 to x 1600, so a frame at 100 lands at 1700.
  // In the clamped row the height 1080 shrinks to 1050, y rises from 0 to 30, and x falls from
  // 3000 to 2720 so that the right edge meets 3520.
  const Case cases[] = {
      {"the same monitor keeps the frame",
       {{"DP-1", {0, 0, 1600, 1000}}},
       saved_window("DP-1", {10, 20, 800, 600}),
       {left, right},
       {10, 20, 800, 600}},
      {"found by its connector where it moved",
       {{"HDMI-1", {0, 0, 1920, 1080}}},
       saved_window("HDMI-1", {100, 100, 800, 600}),
       {left, right},
       {1700, 100, 800, 600}},
      {"a missing monitor: the nearest one",
       {{"DP-2", {1700, 0, 1920, 1080}}},
       saved_window("DP-2", {1800, 100, 800, 600}),
       {left, right},
       {1700, 100, 800, 600}},
      {"a smaller monitor scales the frame",
       {{"screen", {0, 0, 3200, 2000}}},
       saved_window("screen", {1600, 1000, 1600, 1000}),
       {left},
       {800, 500, 800, 500}},
      {"clamped into the work area",
       {{"HDMI-1", {1600, 0, 1920, 1080}}},
       saved_window("HDMI-1", {3000, 0, 800, 1080}),
       {left, right},
       {2720, 30, 800, 1050}},
      {"a monitor the layout does not list: the screen where the window was",
       {},
       saved_window("gone", {1700, 10, 300, 200}),
       {left, right},
       {1700, 30, 300, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto snapshot = screen_with({});
    snapshot.monitors = c.monitors;
    const auto fitted = fit_window(c.window, saved_on(c.saved_monitors), snapshot);
    EXPECT_EQ(fitted.frame, c.expected);
  }
}

TEST(FitWindowTest, KeepsTheDesktopWhereItExistsOrCanBeAdded) {
  struct Case {
    const char* description;
    int saved;
    bool can_add;
    int desktop;
    int needed;
  };
  // The fake screen has two desktops, so 1 is the last index. Desktop 4 becomes 1 when none can be
  // added, and otherwise stays 4 and asks for five.
  const Case cases[] = {
      {"an existing desktop", 1, false, 1, 0},
      {"all desktops", kAllDesktops, false, kAllDesktops, 0},
      {"a missing one that can be added", 4, true, 4, 5},
      {"a missing one that cannot: the last", 4, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto snapshot = screen_with({});
    snapshot.desktops.can_add = c.can_add;
    // The frame plays no part in these rows; only the desktop results are compared.
    const auto fitted = fit_window(saved_window("screen", {0, 0, 10, 10}, c.saved),
                                   saved_on({{"screen", {0, 0, 1600, 1000}}}), snapshot);
    EXPECT_EQ(fitted.desktop, c.desktop);
    EXPECT_EQ(fitted.desktops_needed, c.needed);
  }
}

}  // namespace
}  // namespace quillmar::window_layouts
