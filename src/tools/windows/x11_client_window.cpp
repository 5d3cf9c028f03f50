/*
 * Reads the window manager's list of windows and turns the properties of one window into an
 * X11ClientWindow. A read first sends its requests, then collects the replies in turn, and lets a
 * missing property fall back to a default; only missing geometry makes the whole read fail. The
 * frame is worked out last, because it joins the client's position and size with the extents read
 * earlier. Ids travel as hexadecimal text, and the two functions at the end convert them. Values
 * set by other programs are clamped before they are stored as numbers for the plan to use.
 */
#include "tools/windows/x11_client_window.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace quillmar::tools {

namespace {

// Room for a text of kMaxTextBytes and a few bytes more, so that the cut falls on a character
// boundary rather than inside the last character.
constexpr std::uint32_t kTextBytes = kMaxTextBytes + 8;
constexpr std::uint32_t kMaxListedWindows = 4096;
constexpr std::uint32_t kMaxStates = 64;
constexpr std::uint32_t kAnyDesktop = 0xFFFFFFFF;

bool contains(const std::vector<std::uint32_t>& atoms, xcb_atom_t atom) {
  return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// Takes 64 bits so that the caller can subtract a frame extent before the range is applied.
int clamp_coordinate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, kMinCoordinate, kMaxCoordinate));
}

}  // namespace

std::vector<xcb_window_t> managed_windows(X11Connection& x11) {
  auto* ewmh = x11.ewmh();
  auto windows = x11.take_values(
      x11.ask(x11.root(), ewmh->_NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW, kMaxListedWindows));
  // An empty stacking list is treated like an absent one, at the cost of a second round trip.
  if (windows.empty()) {
    windows = x11.take_values(
        x11.ask(x11.root(), ewmh->_NET_CLIENT_LIST, XCB_ATOM_WINDOW, kMaxListedWindows));
  }
  return windows;
}

std::optional<X11ClientWindow> read_client_window(X11Connection& x11, xcb_window_t window,
                                                  int current_desktop) {
  auto* ewmh = x11.ewmh();
  xcb_connection_t* connection = x11.connection();
  constexpr xcb_atom_t kAny = XCB_GET_PROPERTY_TYPE_ANY;
  // Every request goes out before the first reply is awaited: one round trip per window.
  const auto type = x11.ask(window, ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, kMaxStates);
  const auto state = x11.ask(window, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, kMaxStates);
  const auto desktop = x11.ask(window, ewmh->_NET_WM_DESKTOP, XCB_ATOM_CARDINAL, 1);
  const auto pid = x11.ask(window, ewmh->_NET_WM_PID, XCB_ATOM_CARDINAL, 1);
  const auto extents = x11.ask(window, ewmh->_NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
  const auto net_name = x11.ask(window, ewmh->_NET_WM_NAME, ewmh->UTF8_STRING, kTextBytes / 4);
  const auto name = x11.ask(window, XCB_ATOM_WM_NAME, kAny, kTextBytes / 4);
  const auto wm_class = x11.ask(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 2 * kTextBytes / 4);
  const auto startup = x11.ask(window, x11.startup_id_atom(), ewmh->UTF8_STRING, kTextBytes / 4);
  const auto hints = xcb_icccm_get_wm_normal_hints(connection, window);
  const auto geometry = xcb_get_geometry(connection, window);
  // The geometry reply gives a position relative to the parent, which may be the window manager's
  // frame, so the position on the root is asked for separately.
  const auto position = xcb_translate_coordinates(connection, window, x11.root(), 0, 0);

  X11ClientWindow client;
  client.window = window;
  WindowInfo& info = client.info;
  info.id = format_window_id(window);
  const auto types = x11.take_values(type);
  // A window may list several types; one of them being normal is enough.
  client.normal = types.empty() || contains(types, ewmh->_NET_WM_WINDOW_TYPE_NORMAL);
  const auto states = x11.take_values(state);
  WindowPlacement& placement = info.placement;
  // Both directions are needed: a window maximized only vertically counts as not maximized.
  placement.maximized = contains(states, ewmh->_NET_WM_STATE_MAXIMIZED_VERT) &&
                        contains(states, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ);
  placement.fullscreen = contains(states, ewmh->_NET_WM_STATE_FULLSCREEN);
  placement.minimized = contains(states, ewmh->_NET_WM_STATE_HIDDEN);
  placement.above = contains(states, ewmh->_NET_WM_STATE_ABOVE);
  client.sticky = contains(states, ewmh->_NET_WM_STATE_STICKY);
  // Sticky windows show on every desktop whatever number they carry.
  const auto desktops = x11.take_values(desktop);
  if (client.sticky || (!desktops.empty() && desktops.front() == kAnyDesktop)) {
    placement.desktop = kAllDesktops;
  } else if (desktops.empty()) {
    placement.desktop = current_desktop;
  } else {
    // The limit is applied while the value is still unsigned, so a huge number becomes the last
    // allowed desktop rather than a negative int.
    placement.desktop =
        static_cast<int>(std::min<std::uint32_t>(desktops.front(), kMaxDesktops - 1));
  }
  const auto pids = x11.take_values(pid);
  if (!pids.empty() && pids.front() != 0) info.pid = pids.front();
  const auto frame = x11.take_values(extents);
  if (frame.size() == 4) {
    // A frame wider than a screen is no frame: a client can set this property too.
    auto extent = [](std::uint32_t value) {
      return static_cast<int>(std::min<std::uint32_t>(value, 4096));
    };
    client.extents = {extent(frame[0]), extent(frame[1]), extent(frame[2]), extent(frame[3])};
  }
  if (auto title = x11.take_bytes(net_name)) {
    info.title = property_text(*title, ewmh->UTF8_STRING);
  }
  // The older name is only a fallback, but its reply is taken before the title is tested, so it is
  // collected either way.
  if (auto title = x11.take_bytes(name); title && info.title.empty()) {
    info.title = property_text(*title, ewmh->UTF8_STRING);
  }
  if (auto names = x11.take_bytes(wm_class)) {
    // "instance\0class\0"
    const std::string& bytes = names->bytes;
    // For "xterm\0XTerm\0" the end is 5, the instance is "xterm" and the rest starts at "XTerm".
    // Without a zero byte the whole text is the instance and the class stays empty.
    const std::size_t end = bytes.find('\0');
    info.instance = property_text({bytes.substr(0, end), XCB_ATOM_STRING}, ewmh->UTF8_STRING);
    if (end != std::string::npos) {
      const std::string rest = bytes.substr(end + 1);
      info.window_class =
          property_text({rest.substr(0, rest.find('\0')), XCB_ATOM_STRING}, ewmh->UTF8_STRING);
    }
  }
  if (auto id = x11.take_bytes(startup)) {
    std::string text = property_text(*id, ewmh->UTF8_STRING);
    if (!text.empty()) info.startup_id = std::move(text);
  }
  xcb_size_hints_t size_hints{};
  // The increments count only when the client's flag says they are set; otherwise the steps stay
  // 1. The clamp raises a zero or negative increment to 1.
  if (xcb_icccm_get_wm_normal_hints_reply(connection, hints, &size_hints, nullptr) != 0 &&
      (size_hints.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC) != 0) {
    client.width_step = std::clamp(size_hints.width_inc, 1, 256);
    client.height_step = std::clamp(size_hints.height_inc, 1, 256);
  }
  XcbReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(connection, geometry, nullptr));
  XcbReply<xcb_translate_coordinates_reply_t> origin(
      xcb_translate_coordinates_reply(connection, position, nullptr));
  // Tested after both replies are taken, so neither is left waiting on the connection when one is
  // missing.
  if (!size || !origin) return std::nullopt;  // it has gone
  client.client = {origin->dst_x, origin->dst_y, size->width, size->height};
  const FrameExtents& e = client.extents;
  // The frame is the client area grown by its extents. A client at 105,130 of 800x600 with extents
  // 5 left, 5 right, 30 top and 5 bottom gives a frame at 100,100 of 810x635. place() in
  // x11_arrange.cpp subtracts the same extents from the size, so the two must stay in step.
  placement.frame = {clamp_coordinate(std::int64_t{origin->dst_x} - e.left),
                     clamp_coordinate(std::int64_t{origin->dst_y} - e.top),
                     std::min(size->width + e.left + e.right, kMaxExtent),
                     std::min(size->height + e.top + e.bottom, kMaxExtent)};
  return client;
}

std::string format_window_id(xcb_window_t window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(window));
  return text;
}

std::optional<xcb_window_t> parse_window_id(std::string_view id) {
  // "0x" and one to eight digits: the most that fits in 32 bits.
  if (id.size() < 3 || id.size() > 10 || id.substr(0, 2) != "0x") return std::nullopt;
  std::uint32_t window = 0;
  const auto digits = id.substr(2);
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), window, 16);
  // Parsing stops at the first character that is no hexadecimal digit, so for "0x1g" the end falls
  // short and the id is refused. "0x0" is refused too, as it equals XCB_NONE.
  if (error != std::errc() || end != digits.data() + digits.size() || window == XCB_NONE) {
    return std::nullopt;
  }
  return window;
}

}  // namespace quillmar::tools
