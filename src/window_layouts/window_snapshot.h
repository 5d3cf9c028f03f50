// What the window helper (quillmar-windows) reports and is asked: the snapshot of monitors,
// desktops and windows, the arrange plan and its reply, and the reply of a close request. Replies
// are outside input, read strictly with bounds: a reply that breaks them is refused whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"
#include "window_layouts/window_geometry.h"

namespace quillmar::window_layouts {

inline constexpr std::size_t kMaxSnapshotWindows = 1000;
inline constexpr std::size_t kMaxSnapshotMonitors = 16;
inline constexpr int kMaxDesktops = 64;
// Window ids as the helper writes them ("0x1a00007", or an id of GNOME Shell's).
inline constexpr std::size_t kMaxWindowIdBytes = 64;
inline constexpr std::size_t kMaxSnapshotTextBytes = 4096;

struct Monitor {
  std::string name;
  Rect geometry;
  Rect work_area;
  bool primary = false;
};

struct Desktops {
  int count = 1;
  int current = 0;
  std::vector<std::string> names;
  bool can_add = false;
};

struct WindowInfo {
  std::string id;
  std::optional<int> pid;
  std::string window_class;
  std::string instance;
  std::string title;
  std::optional<std::string> startup_id;
  int desktop = 0;  // kAllDesktops (-1): shown on all desktops
  Rect frame;
  WindowState state;
};

struct Snapshot {
  std::string system;
  std::string window_manager;
  std::vector<Monitor> monitors;
  Desktops desktops;
  std::vector<WindowInfo> windows;  // stacking order, bottom first
};

[[nodiscard]] Result<Snapshot> read_snapshot(std::string_view text);

struct PlannedWindow {
  std::string id;
  int desktop = 0;
  Rect frame;
  WindowState state;
};

struct ArrangePlan {
  std::optional<int> desktops;         // make at least this many, where the manager allows
  std::vector<PlannedWindow> windows;  // raised in this order
};

OrderedJson to_json(const ArrangePlan& plan);

// Per window of the plan: null, or why it could not be arranged.
struct ArrangeOutcome {
  std::string id;
  std::optional<std::string> error;
};

[[nodiscard]] Result<std::vector<ArrangeOutcome>> read_arrange_reply(std::string_view text);

struct CloseReply {
  std::vector<std::string> closed;
  std::vector<std::string> still_open;
};

[[nodiscard]] Result<CloseReply> read_close_reply(std::string_view text);

}  // namespace quillmar::window_layouts
