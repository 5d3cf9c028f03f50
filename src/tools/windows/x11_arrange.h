// Arranging an X11 display's windows after a plan, the way a pager asks the window manager:
// desktops added where allowed, maximized and full-screen states released before a window is
// moved, desktop and frame geometry set, states set after, the stack raised in the plan's order;
// then a bounded wait until the window manager shows what was asked.
#pragma once

#include <vector>

#include "tools/windows/window_snapshot.h"
#include "tools/windows/x11_connection.h"

namespace quillmar::tools {

// One outcome per planned window, in the plan's order. `desktops` is the display's state before.
std::vector<WindowOutcome> arrange_x11_windows(X11Connection& x11, const ArrangePlan& plan,
                                               const Desktops& desktops);

}  // namespace quillmar::tools
