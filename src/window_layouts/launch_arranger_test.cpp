/*
 * Runs a LaunchArranger through scripted launches: begin(), then application_started() for each
 * program that started, then finish(). The fake hands out one snapshot per look and repeats the
 * last, so a window's place in the script decides when it appears. The recorded plans and the
 * returned notes show what was decided.
 */
#include "window_layouts/launch_arranger.h"

#include <gtest/gtest.h>

#include "window_layouts/testing/fake_window_system.h"

namespace quillmar::window_layouts {
namespace {

using namespace std::chrono_literals;
using testing::FakeWindowSystem;
using testing::screen_with;
using testing::window;

// A wait that runs out costs 50 ms; the scripted windows need only a few looks, 5 ms apart.
constexpr ArrangeTiming kQuick{50ms, 5ms};

// Ends the climb at the process itself, so a window's process descends from a started one only
// when both ids are equal, whatever runs on the machine.
std::optional<int> no_parent(int) { return std::nullopt; }

// The title repeats the instance, as in the fake's window(), so a saved and an open window of the
// same instance agree in title too.
SavedWindow saved(std::string resource_id, std::string instance, int desktop, Rect frame,
                  WindowState state = {}) {
  SavedWindow window;
  window.resource_id = std::move(resource_id);
  window.window_class = "XTerm";
  window.instance = std::move(instance);
  window.title = window.instance;
  window.monitor = "screen";
  window.desktop = desktop;
  window.frame = frame;
  window.state = state;
  return window;
}

WindowLayout layout_of(std::vector<SavedWindow> windows, bool move_running = true) {
  WindowLayout layout;
  layout.captured_at = "2026-12-17T09:00:00Z";
  layout.system = "x11";
  layout.move_running_windows = move_running;
  layout.monitors = {{"screen", {0, 0, 1600, 1000}}};
  layout.windows = std::move(windows);
  return layout;
}

// Two applications that the layout knows by the instance it saved, not by their entries.
std::vector<ApplicationIdentity> two_applications() {
  return {{"a1", "One", {}}, {"a2", "Two", {}}};
}

// The saved list is bottom first, so the plan holds 0x2 before 0x1 although 0x1 appeared first.
// Desktops count from 0 in the layout and from 1 in the notes: saved desktop 1 is noted as desktop
// 2.
TEST(LaunchArrangerTest, WaitsForEachWindowThenArrangesInStackingOrder) {
  FakeWindowSystem system;
  const auto one = window("0x1", "XTerm", "one", 101);
  const auto two = window("0x2", "XTerm", "two", 102);
  const auto other = window("0x9", "Other", "other", 200);
  // Before the launch only another program's window; the first window comes on the second look.
  system.snapshots = {screen_with({other}), screen_with({other}), screen_with({other, one}),
                      screen_with({other, one, two})};
  LaunchArranger arranger(system,
                          layout_of({saved("a2", "two", 0, {0, 0, 1600, 1000}, {.maximized = true}),
                                     saved("a1", "one", 1, {10, 20, 800, 600})}),
                          two_applications(), kQuick, no_parent);
  ASSERT_TRUE(arranger.begin().ok());
  arranger.application_started(0, 101);
  // One look in begin(), one that shows nothing new and one that finds 0x1 make three; a fourth
  // would mean that the wait went on after the window appeared.
  EXPECT_EQ(system.snapshots_taken, 3);
  arranger.application_started(1, 102);
  const auto notes = arranger.finish();

  ASSERT_EQ(system.plans.size(), 1u);
  const auto& plan = system.plans.front();
  EXPECT_EQ(plan.desktops, std::nullopt);
  ASSERT_EQ(plan.windows.size(), 2u);
  EXPECT_EQ(plan.windows[0].id, "0x2");
  EXPECT_TRUE(plan.windows[0].state.maximized);
  EXPECT_EQ(plan.windows[1].id, "0x1");
  EXPECT_EQ(plan.windows[1].desktop, 1);
  EXPECT_EQ(plan.windows[1].frame, (Rect{10, 20, 800, 600}));
  EXPECT_EQ(notes, (std::map<std::size_t, std::string>{{0, "Arranged on desktop 2"},
                                                       {1, "Arranged on desktop 1"}}));
}

// The wait is 1000 ms instead of the 50 ms of kQuick, so that the note can name a whole second.
// With no window to place, finish() must not send a plan.
TEST(LaunchArrangerTest, AWindowThatNeverAppearsIsANote) {
  FakeWindowSystem system;
  system.snapshots = {screen_with({})};
  LaunchArranger arranger(system, layout_of({saved("a1", "one", 0, {0, 0, 100, 100})}),
                          two_applications(), ArrangeTiming{1000ms, 5ms}, no_parent);
  ASSERT_TRUE(arranger.begin().ok());
  const auto started = std::chrono::steady_clock::now();
  arranger.application_started(0, std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 1000ms);
  // An application the layout has no window of is not waited for.
  arranger.application_started(1, std::nullopt);
  EXPECT_EQ(arranger.finish(),
            (std::map<std::size_t, std::string>{
                {0, "Its window did not appear within 1 second; left where it opened"}}));
  EXPECT_TRUE(system.plans.empty());
}

// The window is already in the snapshot begin() takes, so it counts as running before the launch.
// Without the flag it gets neither a plan nor a note.
TEST(LaunchArrangerTest, MovesWindowsOfRunningApplicationsOnlyWhenAsked) {
  for (const bool move_running : {true, false}) {
    SCOPED_TRACE(move_running);
    FakeWindowSystem system;
    system.snapshots = {screen_with({window("0x1", "XTerm", "one")})};
    LaunchArranger arranger(system,
                            layout_of({saved("a1", "one", 1, {0, 0, 100, 100})}, move_running),
                            two_applications(), kQuick, no_parent);
    ASSERT_TRUE(arranger.begin().ok());
    // Its launch failed (no application_started), but its window was open already.
    const auto notes = arranger.finish();
    EXPECT_EQ(system.plans.size(), move_running ? 1u : 0u);
    EXPECT_EQ(notes.size(), move_running ? 1u : 0u);
  }
}

TEST(LaunchArrangerTest, ReportsWhatTheWindowSystemRefused) {
  FakeWindowSystem unavailable;
  unavailable.unavailable = "No window manager is running on this display";
  LaunchArranger idle(unavailable, layout_of({}), two_applications(), kQuick, no_parent);
  EXPECT_EQ(idle.begin().error(),
            "Windows were not arranged: No window manager is running on this display");

  FakeWindowSystem system;
  system.snapshots = {screen_with({}), screen_with({window("0x1", "XTerm", "one")})};
  // The last snapshot repeats, so finish() sees a screen that can add desktops. Saved desktop 3,
  // counted from 0, needs four of them, hence the 4 in the plan where the screen has 2.
  system.snapshots.back().desktops.can_add = true;
  system.arrange_errors["0x1"] = "The window has gone";
  LaunchArranger arranger(system, layout_of({saved("a1", "one", 3, {0, 0, 100, 100})}),
                          two_applications(), kQuick, no_parent);
  ASSERT_TRUE(arranger.begin().ok());
  arranger.application_started(0, std::nullopt);
  EXPECT_EQ(arranger.finish(), (std::map<std::size_t, std::string>{
                                   {0, "Its window could not be arranged: The window has gone"}}));
  ASSERT_EQ(system.plans.size(), 1u);
  EXPECT_EQ(system.plans[0].desktops, 4);
}

}  // namespace
}  // namespace quillmar::window_layouts
