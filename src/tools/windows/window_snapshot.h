// The records quillmar-windows exchanges with the backend, shared by every window system: what a
// snapshot reports, the arrange plan read from standard input, and the replies of arrange and
// close. Writing them gives the documented JSON with members in the documented order; the plan is
// outside input and is read strictly, with every number and string bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::tools {

// Limits shared with the stored layout: more than this is refused in a plan and cut from a
// snapshot.
inline constexpr std::size_t kMaxWindows = 100;
inline constexpr int kMaxDesktops = 64;
inline constexpr std::size_t kMaxMonitors = 16;
inline constexpr std::size_t kMaxTextBytes = 512;
inline constexpr std::size_t kMaxWindowIdBytes = 64;
// X11 coordinates are 16-bit; the other window systems stay within them too.
inline constexpr int kMinCoordinate = -32768;
inline constexpr int kMaxCoordinate = 32767;
inline constexpr int kMaxExtent = 32767;
// The desktop number of a window shown on all desktops.
inline constexpr int kAllDesktops = -1;

struct Rectangle {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct Monitor {
  std::string name;  // the connector name ("HDMI-1"), or "screen" when there is none
  Rectangle geometry;
  Rectangle work_area;
  bool primary = false;
};

struct Desktops {
  int count = 1;
  int current = 0;
  std::vector<std::string> names;
  bool can_add = false;
};

// Where a window is and how it is shown; the part an arrange plan asks for.
struct WindowPlacement {
  int desktop = 0;  // kAllDesktops: shown on all of them
  Rectangle frame;  // frame geometry in root coordinates
  bool maximized = false;
  bool fullscreen = false;
  bool minimized = false;
  bool above = false;

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct WindowInfo {
  std::string id;
  std::optional<std::int64_t> pid;
  std::string window_class;
  std::string instance;
  std::string title;
  std::optional<std::string> startup_id;
  WindowPlacement placement;
};

struct Snapshot {
  std::string system;          // "x11" or "gnome-shell"
  std::string window_manager;  // as the window manager names itself
  std::vector<Monitor> monitors;
  Desktops desktops;
  std::vector<WindowInfo> windows;  // stacking order, bottom first
};

struct PlannedWindow {
  std::string id;
  WindowPlacement placement;
};

struct ArrangePlan {
  std::optional<int> desktops;         // make at least this many, where the window manager can
  std::vector<PlannedWindow> windows;  // stacking order, bottom first
};

struct WindowOutcome {
  std::string id;
  std::optional<std::string> error;
};

struct CloseOutcome {
  std::vector<std::string> closed;
  std::vector<std::string> still_open;
};

OrderedJson to_json(const Snapshot& snapshot);
OrderedJson to_json(const std::vector<WindowOutcome>& outcomes);
OrderedJson to_json(const CloseOutcome& outcome);

// Reads an arrange plan. The message names the member at fault ("windows[2].width: ...").
[[nodiscard]] Result<ArrangePlan> parse_arrange_plan(std::string_view text);

// Whether `id` has the shape of a window id: 1 to kMaxWindowIdBytes printable ASCII characters
// other than space (every window system's ids are such; X11's are "0x" and hex digits).
bool is_window_id(std::string_view id);

// Text read from another program, as it may appear in a reply: invalid UTF-8 replaced, control
// characters dropped, cut at a character boundary to at most kMaxTextBytes.
std::string outside_text(std::string_view bytes);

}  // namespace quillmar::tools
