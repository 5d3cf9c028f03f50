/*
 * Answers the window system's requests by reading properties of the root and client windows and by
 * sending requests to the window manager. connect() refuses a display without a running window
 * manager, so the other methods can assume there was one at the start. A snapshot reads the
 * desktops first, because the current desktop selects the work area and is passed on when each
 * client is read. The reads give empty values on failure, so the public operations check the
 * connection before they return a result.
 */
#include "tools/windows/x11_window_system.h"

#include <xcb/randr.h>

#include <algorithm>
#include <thread>

#include "tools/windows/x11_arrange.h"
#include "tools/windows/x11_client_window.h"

namespace quillmar::tools {

namespace {

constexpr char kNoWindowManager[] = "No window manager is running on this display";
// Room for the longest name of every desktop, each with its NUL separator.
constexpr std::uint32_t kMaxDesktopNameBytes = kMaxDesktops * (kMaxTextBytes + 1);
constexpr auto kClosePoll = std::chrono::milliseconds(100);

// The window manager's check window names itself in its own _NET_SUPPORTING_WM_CHECK; a stale
// property left by a window manager that has gone names a window that no longer does.
std::optional<std::string> running_window_manager(X11Connection& x11) {
  auto* ewmh = x11.ewmh();
  const auto check = x11.value(x11.root(), ewmh->_NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
  if (!check || *check == XCB_NONE) return std::nullopt;
  // Both sides are optionals, so a window that has gone gives nullopt and differs from the id in
  // check. A root property naming 0x400001 counts only if window 0x400001 names 0x400001 as well.
  if (x11.value(*check, ewmh->_NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW) != check) {
    return std::nullopt;
  }
  const auto name =
      x11.take_bytes(x11.ask(*check, ewmh->_NET_WM_NAME, ewmh->UTF8_STRING, kMaxTextBytes / 4));
  std::string text = name ? property_text(*name, ewmh->UTF8_STRING) : "";
  // A window manager without a readable name is still running; nullopt is kept for there being
  // none.
  return text.empty() ? "Unknown window manager" : text;
}

// Cuts a monitor down to the part inside the work area. A monitor {1920, 0, 1920, 1080} and a work
// area {0, 0, 3840, 1050} give edges 1920, 0, 3840 and 1050, so {1920, 0, 1920, 1050}. The order
// of the arguments matters: without an overlap the first comes back whole.
Rectangle intersection(const Rectangle& a, const Rectangle& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return a;  // no overlap: the work area says nothing here
  return {left, top, right - left, bottom - top};
}

std::string atom_name(xcb_connection_t* connection, xcb_atom_t atom) {
  XcbReply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
  if (!reply) return {};
  // The name in the reply has no terminating NUL, so its length has to be passed along.
  return outside_text(std::string_view(xcb_get_atom_name_name(reply.get()),
                                       xcb_get_atom_name_name_length(reply.get())));
}

// RandR 1.5's monitors: one per connected output (or per group a user defined), named after
// the connector.
std::vector<Monitor> randr_monitors(X11Connection& x11) {
  xcb_connection_t* connection = x11.connection();
  // This block belongs to xcb's own cache and must not be freed, unlike the replies below.
  const auto* extension = xcb_get_extension_data(connection, &xcb_randr_id);
  if (extension == nullptr || extension->present == 0) return {};
  XcbReply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
      connection, xcb_randr_query_version(connection, 1, 5), nullptr));
  // GetMonitors came with RandR 1.5, so 1.4 gives an empty list and the caller falls back to the
  // whole screen. The version has to be queried before other RandR requests are made.
  if (!version || (version->major_version == 1 && version->minor_version < 5)) return {};
  // The final 1 asks for active monitors only.
  XcbReply<xcb_randr_get_monitors_reply_t> reply(xcb_randr_get_monitors_reply(
      connection, xcb_randr_get_monitors(connection, x11.root(), 1), nullptr));
  if (!reply) return {};
  std::vector<Monitor> monitors;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get());
       it.rem > 0 && monitors.size() < kMaxMonitors; xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& info = *it.data;
    if (info.width == 0 || info.height == 0) continue;
    Monitor monitor;
    monitor.name = atom_name(connection, info.name);
    // Counts the monitors kept so far, so a skipped one leaves no gap: after one kept monitor the
    // next nameless one is "monitor 2".
    if (monitor.name.empty()) monitor.name = "monitor " + std::to_string(monitors.size() + 1);
    monitor.geometry = {info.x, info.y, info.width, info.height};
    monitor.primary = info.primary != 0;
    monitors.push_back(std::move(monitor));
  }
  return monitors;
}

}  // namespace

Result<std::unique_ptr<WindowSystem>> X11WindowSystem::connect() {
  auto x11 = X11Connection::open();
  if (!x11.ok()) return x11.take_error();
  auto window_manager = running_window_manager(**x11);
  // On this return x11 still owns the connection, which closes as it goes out of scope.
  if (!window_manager) return Error{kNoWindowManager};
  return std::unique_ptr<WindowSystem>(
      new X11WindowSystem(std::move(*x11), std::move(*window_manager)));
}

// Tells an empty answer from a failed one. Without it, a display that went away could be reported
// as a desktop with no windows.
Status X11WindowSystem::lost_connection() const {
  if (x11_->failed()) return Error{"The connection to the X11 display was lost"};
  return {};
}

Desktops X11WindowSystem::read_desktops() {
  auto* ewmh = x11_->ewmh();
  const xcb_window_t root = x11_->root();
  // All three requests go out before the first reply is awaited, so they cost one round trip
  // together.
  const auto count = x11_->ask(root, ewmh->_NET_NUMBER_OF_DESKTOPS, XCB_ATOM_CARDINAL, 1);
  const auto current = x11_->ask(root, ewmh->_NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 1);
  const auto names =
      x11_->ask(root, ewmh->_NET_DESKTOP_NAMES, ewmh->UTF8_STRING, kMaxDesktopNameBytes / 4);
  Desktops desktops;
  const auto counts = x11_->take_values(count);
  if (!counts.empty()) {
    // The lower bound of 1 matters below: with a count of 0, desktops.count - 1 would become a
    // huge unsigned limit and let any current desktop through.
    desktops.count = static_cast<int>(std::clamp<std::uint32_t>(counts.front(), 1, kMaxDesktops));
  }
  const auto currents = x11_->take_values(current);
  if (!currents.empty()) {
    // Keeps the index inside the count: with 4 desktops, a reported 7 becomes 3.
    desktops.current =
        static_cast<int>(std::min<std::uint32_t>(currents.front(), desktops.count - 1));
  }
  // NUL-separated; desktops without a name get an empty one.
  const auto bytes = x11_->take_bytes(names);
  std::string_view rest = bytes ? std::string_view(bytes->bytes) : std::string_view();
  for (int index = 0; index < desktops.count; ++index) {
    // find() gives npos when no NUL is left, and min() then takes the rest as the name. For "Web",
    // NUL, "Mail", the first pass takes 3 bytes and removes 4, the second takes and removes 4, and
    // later desktops get empty names.
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    desktops.names.push_back(outside_text(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  desktops.can_add = x11_->supports(ewmh->_NET_NUMBER_OF_DESKTOPS);
  return desktops;
}

std::vector<Monitor> X11WindowSystem::read_monitors(int current_desktop) {
  std::vector<Monitor> monitors = randr_monitors(*x11_);
  const xcb_screen_t& screen = x11_->screen();
  // Covers servers without usable RandR monitors, and guarantees that the list has a front() for
  // the primary fallback at the end.
  if (monitors.empty()) {
    monitors.push_back(
        {"screen", {0, 0, screen.width_in_pixels, screen.height_in_pixels}, {}, true});
  }
  // _NET_WORKAREA holds x, y, width and height for each desktop in turn.
  const auto area = x11_->take_values(
      x11_->ask(x11_->root(), x11_->ewmh()->_NET_WORKAREA, XCB_ATOM_CARDINAL, 4 * kMaxDesktops));
  // Desktop 2 starts at value 8 and needs 12 values in all. If the list is shorter, the monitor
  // keeps its full geometry as its work area.
  const std::size_t at = 4 * static_cast<std::size_t>(current_desktop);
  for (Monitor& monitor : monitors) {
    monitor.work_area = monitor.geometry;
    if (area.size() >= at + 4) {
      // The values are limited while still unsigned, so that a huge one cannot turn negative in
      // the cast or overflow when intersection() adds position and size.
      const Rectangle work{static_cast<int>(std::min<std::uint32_t>(area[at], kMaxCoordinate)),
                           static_cast<int>(std::min<std::uint32_t>(area[at + 1], kMaxCoordinate)),
                           static_cast<int>(std::min<std::uint32_t>(area[at + 2], kMaxExtent)),
                           static_cast<int>(std::min<std::uint32_t>(area[at + 3], kMaxExtent))};
      monitor.work_area = intersection(monitor.geometry, work);
    }
  }
  // Makes sure that at least one monitor is primary, choosing the first when RandR marks none.
  if (std::none_of(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; })) {
    monitors.front().primary = true;
  }
  return monitors;
}

Result<Snapshot> X11WindowSystem::snapshot() {
  Snapshot snapshot;
  snapshot.system = "x11";
  snapshot.window_manager = window_manager_;
  snapshot.desktops = read_desktops();
  snapshot.monitors = read_monitors(snapshot.desktops.current);
  for (xcb_window_t window : managed_windows(*x11_)) {
    auto client = read_client_window(*x11_, window, snapshot.desktops.current);
    if (client && client->normal) snapshot.windows.push_back(std::move(client->info));
  }
  // The top of the stack matters most: when there are too many, the bottom ones are left out.
  if (snapshot.windows.size() > kMaxWindows) {
    snapshot.windows.erase(snapshot.windows.begin(),
                           snapshot.windows.end() - static_cast<std::ptrdiff_t>(kMaxWindows));
  }
  if (auto connected = lost_connection(); !connected.ok()) return connected.take_error();
  return snapshot;
}

Result<std::vector<WindowOutcome>> X11WindowSystem::arrange(const ArrangePlan& plan) {
  // The desktops are read afresh, so the plan meets the present count and current desktop rather
  // than those of an earlier snapshot.
  auto outcomes = arrange_x11_windows(*x11_, plan, read_desktops());
  if (auto connected = lost_connection(); !connected.ok()) return connected.take_error();
  return outcomes;
}

// Asks the listed windows to close, then polls until all have gone or the wait is over. Each id
// lands in one of the two lists in the order given, and one that cannot be parsed counts as
// closed. A window may stay open, since this is a request its program can decline.
Result<CloseOutcome> X11WindowSystem::request_close(const std::vector<std::string>& ids,
                                                    std::chrono::seconds wait) {
  const auto open_now = managed_windows(*x11_);
  const std::uint32_t time = x11_->server_time();
  for (const std::string& id : ids) {
    // An id that names no managed window is a window that is no longer open.
    const auto window = parse_window_id(id);
    if (window && std::find(open_now.begin(), open_now.end(), *window) != open_now.end()) {
      xcb_ewmh_request_close_window(x11_->ewmh(), x11_->screen_number(), *window, time,
                                    XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    }
  }
  xcb_flush(x11_->connection());
  CloseOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    const auto managed = managed_windows(*x11_);
    // Both lists are rebuilt on each pass, because a window that was open last time may have gone
    // since.
    outcome = {};
    for (const std::string& id : ids) {
      const auto window = parse_window_id(id);
      const bool open =
          window && std::find(managed.begin(), managed.end(), *window) != managed.end();
      (open ? outcome.still_open : outcome.closed).push_back(id);
    }
    // The deadline is tested after a look at the windows, so a wait of zero still gives one full
    // answer. A longer wait can overrun by about one poll interval.
    if (outcome.still_open.empty() || std::chrono::steady_clock::now() >= deadline) break;
    if (auto connected = lost_connection(); !connected.ok()) return connected.take_error();
    std::this_thread::sleep_for(kClosePoll);
  }
  // The loop can also end just as the connection drops. If the window list came back empty for
  // that reason, every id would look closed, so the outcome is not returned unchecked.
  if (auto connected = lost_connection(); !connected.ok()) return connected.take_error();
  return outcome;
}

}  // namespace quillmar::tools
