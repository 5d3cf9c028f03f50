// WindowLayout: the workspace member `windowLayout`, where the windows of a workspace's
// applications were when the layout was captured. The store keeps it as any other member; it is
// read strictly (bounds, types, no unknown members) wherever it is used, since a workspace may come
// from someone else. A layout only ever moves windows; it never names a program to start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json.h"
#include "support/result.h"
#include "window_layouts/window_geometry.h"

namespace quillmar::window_layouts {

inline constexpr const char* kLayoutMember = "windowLayout";
inline constexpr std::size_t kMaxLayoutWindows = 100;
inline constexpr std::size_t kMaxLayoutMonitors = 16;
inline constexpr std::size_t kMaxLayoutDesktops = 64;
// A window's desktop: a number from 0, or this for a window shown on all desktops.
inline constexpr int kAllDesktops = -1;

struct SavedMonitor {
  std::string name;
  Rect geometry;

  bool operator==(const SavedMonitor&) const = default;
};

struct SavedDesktop {
  int number = 0;
  std::string name;

  bool operator==(const SavedDesktop&) const = default;
};

struct SavedWindow {
  std::string resource_id;
  std::string label;
  std::string window_class;
  std::string instance;
  std::string title;
  std::string monitor;
  int desktop = 0;
  Rect frame;
  WindowState state;

  bool operator==(const SavedWindow&) const = default;
};

struct WindowLayout {
  std::string captured_at;
  std::string system;
  bool move_running_windows = true;
  std::vector<SavedMonitor> monitors;
  std::vector<SavedDesktop> desktops;
  std::vector<SavedWindow> windows;  // stacking order, bottom first

  bool operator==(const WindowLayout&) const = default;
};

OrderedJson to_json(const WindowLayout& layout);
[[nodiscard]] Result<WindowLayout> read_window_layout(const Json& value);

// The layout of a workspace record: nullopt when it has none (absent or null), the fault when the
// member cannot be read.
[[nodiscard]] Result<std::optional<WindowLayout>> read_workspace_layout(const Json& workspace);

}  // namespace quillmar::window_layouts
