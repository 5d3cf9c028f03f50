/*
 * Maps a saved frame from the monitor it was saved on to a monitor of the current screen.
 * `fit_window` first settles the old monitor, then the new one, moves or scales the frame between
 * their full geometries, and only then clamps it into the new work area. The desktop is settled
 * separately and does not affect the frame.
 */
#include "window_layouts/fit_window.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillmar::window_layouts {
namespace {

// Compares centres, doubled so that odd sizes need no halves. For x 0 with width 1600 against x
// 1700 with width 1920, dx is 1600 - 5320 = -3720. The constant factor does not change which
// monitor is nearest.
long long distance_squared(const Rect& a, const Rect& b) {
  const long long dx = (2LL * a.x + a.width) - (2LL * b.x + b.width);
  const long long dy = (2LL * a.y + a.height) - (2LL * b.y + b.height);
  return dx * dx + dy * dy;
}

// Where the window was saved: its monitor as the layout recorded it, else the recorded monitor it
// overlapped most; nothing when the layout lists no monitor.
std::optional<Rect> saved_monitor(const SavedWindow& window, const WindowLayout& layout) {
  for (const auto& monitor : layout.monitors) {
    if (monitor.name == window.monitor) return monitor.geometry;
  }
  const SavedMonitor* best = nullptr;
  for (const auto& monitor : layout.monitors) {
    // The strict comparison keeps the earlier monitor on a tie, so a frame that overlaps none gets
    // the first one listed.
    if (best == nullptr ||
        overlap(monitor.geometry, window.frame) > overlap(best->geometry, window.frame)) {
      best = &monitor;
    }
  }
  if (best == nullptr) return std::nullopt;
  return best->geometry;
}

// Returns a reference into `snapshot`, which must outlive it and have at least one monitor.
const Monitor& target_monitor(const SavedWindow& window, const Rect& saved,
                              const Snapshot& snapshot) {
  for (const auto& monitor : snapshot.monitors) {
    if (monitor.name == window.monitor) return monitor;
  }
  const Monitor* nearest = &snapshot.monitors.front();
  for (const auto& monitor : snapshot.monitors) {
    if (distance_squared(monitor.geometry, saved) < distance_squared(nearest->geometry, saved)) {
      nearest = &monitor;
    }
  }
  return *nearest;
}

// `from` must not be zero. Scaling 1600 from 3200 to 1600 gives 800.
int scale(int value, int from, int to) {
  return static_cast<int>(std::lround(static_cast<double>(value) * to / from));
}

// `frame` moved into `area`, shrunk first where it is larger.
Rect clamp_into(Rect frame, const Rect& area) {
  // The size comes first: std::clamp needs its lower bound not above its upper one, and a frame
  // wider than the area would break that for x. In an area from 1600 that is 1920 wide, x 3000
  // with width 800 becomes 1600 + 1920 - 800 = 2720.
  frame.width = std::clamp(frame.width, 1, area.width);
  frame.height = std::clamp(frame.height, 1, area.height);
  frame.x = std::clamp(frame.x, area.x, area.x + area.width - frame.width);
  frame.y = std::clamp(frame.y, area.y, area.y + area.height - frame.height);
  return frame;
}

// Desktops count from zero, so saved desktop 4 needs 5 of them.
int fit_desktop(int desktop, const Desktops& desktops, int& needed) {
  needed = 0;
  if (desktop == kAllDesktops || desktop < desktops.count) return desktop;
  if (desktops.can_add) {
    needed = desktop + 1;
    return desktop;
  }
  return desktops.count - 1;
}

}  // namespace

Fitted fit_window(const SavedWindow& window, const WindowLayout& layout, const Snapshot& snapshot) {
  const auto saved = saved_monitor(window, layout);
  const Monitor& monitor = target_monitor(window, saved.value_or(window.frame), snapshot);
  const Rect& now = monitor.geometry;
  Rect frame = window.frame;
  // Equal sizes take the other branch, a plain shift without rounding.
  if (saved && (saved->width != now.width || saved->height != now.height)) {
    frame.x = now.x + scale(window.frame.x - saved->x, saved->width, now.width);
    frame.y = now.y + scale(window.frame.y - saved->y, saved->height, now.height);
    frame.width = std::max(1, scale(window.frame.width, saved->width, now.width));
    frame.height = std::max(1, scale(window.frame.height, saved->height, now.height));
  } else if (saved) {
    frame.x += now.x - saved->x;
    frame.y += now.y - saved->y;
  }
  Fitted fitted;
  fitted.frame = clamp_into(frame, monitor.work_area);
  fitted.desktop = fit_desktop(window.desktop, snapshot.desktops, fitted.desktops_needed);
  return fitted;
}

}  // namespace quillmar::window_layouts
