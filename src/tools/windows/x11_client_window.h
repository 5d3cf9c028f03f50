// What the X11 window system reads about the window manager's client windows: the managed list in
// stacking order and, per window, its names, process, desktop, frame geometry and state, from the
// EWMH and ICCCM properties the window manager and the client set.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/windows/window_snapshot.h"
#include "tools/windows/x11_connection.h"

namespace quillmar::tools {

struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct X11ClientWindow {
  xcb_window_t window = XCB_NONE;
  bool normal = true;  // typed _NET_WM_WINDOW_TYPE_NORMAL, or untyped
  bool sticky = false;
  WindowInfo info;
  FrameExtents extents;
  Rectangle client;  // the client window itself, in root coordinates
  // The size steps the client asks for (a terminal's character cell), 1 when none.
  int width_step = 1;
  int height_step = 1;
};

// The managed windows, bottom of the stack first (_NET_CLIENT_LIST_STACKING, or _NET_CLIENT_LIST
// when the window manager keeps no stacking list).
std::vector<xcb_window_t> managed_windows(X11Connection& x11);

// The window's properties and geometry; nullopt when it has gone. A window without
// _NET_WM_DESKTOP counts as being on `current_desktop`.
std::optional<X11ClientWindow> read_client_window(X11Connection& x11, xcb_window_t window,
                                                  int current_desktop);

// "0x1a00007", and back; nullopt for anything that is not such an id.
std::string format_window_id(xcb_window_t window);
std::optional<xcb_window_t> parse_window_id(std::string_view id);

}  // namespace quillmar::tools
