// Fitting a saved window onto the screen as it is now: the monitor of the same connector name,
// else the one nearest to where the saved monitor was; the frame kept relative to that monitor,
// scaled when the monitor's size differs, and clamped into its work area; the desktop kept when
// it exists or can be added, else the nearest one that exists. Pure; any thread.
#pragma once

#include "window_layouts/window_layout.h"
#include "window_layouts/window_snapshot.h"

namespace quillmar::window_layouts {

struct Fitted {
  int desktop = 0;
  Rect frame;
  // The desktops the window manager must have for `desktop` (0 when no more are needed).
  int desktops_needed = 0;
};

// `snapshot` has at least one monitor (read_snapshot makes sure).
Fitted fit_window(const SavedWindow& window, const WindowLayout& layout, const Snapshot& snapshot);

}  // namespace quillmar::window_layouts
