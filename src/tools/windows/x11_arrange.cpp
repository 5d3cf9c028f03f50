#include "tools/windows/x11_arrange.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "tools/windows/x11_client_window.h"

namespace quillmar::tools {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kReleaseWait = std::chrono::milliseconds(1000);
constexpr auto kSettleWait = std::chrono::milliseconds(2000);
// How far a window manager may keep a frame from the asked position: a border's width.
constexpr int kPositionSlack = 4;
constexpr std::uint32_t kAllDesktopsValue = 0xFFFFFFFF;
constexpr auto kPager = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

struct Target {
  xcb_window_t window = XCB_NONE;
  WindowPlacement want;
  std::optional<X11ClientWindow> now;  // nullopt: gone
};

// Polls `done` until it holds or `bound` has passed.
void wait_until(X11Connection& x11, std::chrono::milliseconds bound,
                const std::function<bool()>& done) {
  const auto deadline = Clock::now() + bound;
  while (!done() && Clock::now() < deadline && !x11.failed()) std::this_thread::sleep_for(kPoll);
}

int read_desktop_count(X11Connection& x11) {
  const auto count = x11.value(x11.root(), x11.ewmh()->_NET_NUMBER_OF_DESKTOPS, XCB_ATOM_CARDINAL);
  return count ? static_cast<int>(std::clamp<std::uint32_t>(*count, 1, kMaxDesktops)) : 1;
}

// Asks for more desktops where the window manager allows it; the count there is afterwards.
int ensure_desktops(X11Connection& x11, const ArrangePlan& plan, const Desktops& desktops) {
  if (!plan.desktops || *plan.desktops <= desktops.count || !desktops.can_add)
    return desktops.count;
  // Sent about the root window itself: window managers (openbox) ignore these requests when the
  // message names no window, as the library's own request does.
  const std::uint32_t wanted = static_cast<std::uint32_t>(*plan.desktops);
  xcb_ewmh_send_client_message(x11.connection(), x11.root(), x11.root(),
                               x11.ewmh()->_NET_NUMBER_OF_DESKTOPS, sizeof wanted, &wanted);
  xcb_flush(x11.connection());
  int count = desktops.count;
  wait_until(x11, kReleaseWait,
             [&] { return (count = read_desktop_count(x11)) >= *plan.desktops; });
  return count;
}

void refresh(X11Connection& x11, std::vector<Target>& targets, int current_desktop) {
  for (Target& target : targets) {
    if (target.now) target.now = read_client_window(x11, target.window, current_desktop);
  }
}

void change_state(X11Connection& x11, const Target& target, bool add, xcb_atom_t first,
                  xcb_atom_t second = XCB_NONE) {
  xcb_ewmh_request_change_wm_state(x11.ewmh(), x11.screen_number(), target.window,
                                   add ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE, first,
                                   second, kPager);
}

// A maximized or full-screen window keeps its size against a move, and a minimized one is not
// shown: release them first.
void release(X11Connection& x11, const Target& target, std::uint32_t time) {
  auto* ewmh = x11.ewmh();
  const WindowPlacement& now = target.now->info.placement;
  if (now.maximized) {
    change_state(x11, target, false, ewmh->_NET_WM_STATE_MAXIMIZED_VERT,
                 ewmh->_NET_WM_STATE_MAXIMIZED_HORZ);
  }
  if (now.fullscreen) change_state(x11, target, false, ewmh->_NET_WM_STATE_FULLSCREEN);
  if (now.minimized && !target.want.minimized) {
    xcb_ewmh_request_change_active_window(ewmh, x11.screen_number(), target.window, kPager, time,
                                          XCB_NONE);
  }
}

bool released(const Target& target) {
  if (!target.now) return true;
  const WindowPlacement& now = target.now->info.placement;
  return !now.maximized && !now.fullscreen && (!now.minimized || target.want.minimized);
}

void place(X11Connection& x11, const Target& target) {
  auto* ewmh = x11.ewmh();
  const X11ClientWindow& now = *target.now;
  const WindowPlacement& want = target.want;
  if (now.info.placement.desktop != want.desktop) {
    const std::uint32_t desktop =
        want.desktop == kAllDesktops ? kAllDesktopsValue : static_cast<std::uint32_t>(want.desktop);
    xcb_ewmh_request_change_wm_desktop(ewmh, x11.screen_number(), target.window, desktop, kPager);
  }
  if (now.sticky && want.desktop != kAllDesktops) {
    change_state(x11, target, false, ewmh->_NET_WM_STATE_STICKY);
  }
  // North-west gravity: x and y are the frame's corner, width and height the client's size.
  const FrameExtents& e = now.extents;
  const auto flags = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
      XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y |
      XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
  xcb_ewmh_request_moveresize_window(
      ewmh, x11.screen_number(), target.window, XCB_GRAVITY_NORTH_WEST, kPager, flags,
      static_cast<std::uint32_t>(want.frame.x), static_cast<std::uint32_t>(want.frame.y),
      static_cast<std::uint32_t>(std::max(want.frame.width - e.left - e.right, 1)),
      static_cast<std::uint32_t>(std::max(want.frame.height - e.top - e.bottom, 1)));
}

void apply_states(X11Connection& x11, const Target& target) {
  auto* ewmh = x11.ewmh();
  const WindowPlacement& now = target.now->info.placement;
  const WindowPlacement& want = target.want;
  if (want.maximized) {
    change_state(x11, target, true, ewmh->_NET_WM_STATE_MAXIMIZED_VERT,
                 ewmh->_NET_WM_STATE_MAXIMIZED_HORZ);
  }
  if (want.fullscreen) change_state(x11, target, true, ewmh->_NET_WM_STATE_FULLSCREEN);
  if (want.above != now.above) change_state(x11, target, want.above, ewmh->_NET_WM_STATE_ABOVE);
  if (want.minimized && !now.minimized) {
    // ICCCM's request to iconify: WM_CHANGE_STATE with IconicState, sent to the root.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target.window;
    message.type = x11.change_state_atom();
    message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
    xcb_send_event(x11.connection(), 0, x11.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  }
}

// Raises each shown window to the top in the plan's order, so the last planned ends on top.
void restack(X11Connection& x11, const std::vector<Target>& targets) {
  const bool restack_request = x11.supports(x11.ewmh()->_NET_RESTACK_WINDOW);
  for (const Target& target : targets) {
    if (!target.now || target.want.minimized) continue;
    if (restack_request) {
      xcb_ewmh_request_restack_window(x11.ewmh(), x11.screen_number(), target.window, XCB_NONE,
                                      XCB_STACK_MODE_ABOVE);
    } else {
      const std::uint32_t above = XCB_STACK_MODE_ABOVE;
      xcb_configure_window(x11.connection(), target.window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
  }
}

// Un-minimising activates a window, and activating may switch to its desktop: the user stays on
// the desktop they were on. True when they are on it; otherwise asks to go back.
bool on_desktop(X11Connection& x11, int desktop, std::uint32_t time) {
  const auto current = x11.value(x11.root(), x11.ewmh()->_NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
  if (!current || static_cast<int>(*current) == desktop) return true;
  const std::uint32_t request[] = {static_cast<std::uint32_t>(desktop), time};
  xcb_ewmh_send_client_message(x11.connection(), x11.root(), x11.root(),
                               x11.ewmh()->_NET_CURRENT_DESKTOP, sizeof request, request);
  xcb_flush(x11.connection());
  return false;
}

std::string describe_desktop(int desktop) {
  return desktop == kAllDesktops ? "on all desktops" : "on desktop " + std::to_string(desktop + 1);
}

// What still differs from the plan, in words; nullopt when the window shows what was asked.
// Where it is shown apart from its frame: gone, desktop and states.
std::optional<std::string> state_difference(const Target& target) {
  if (!target.now) return "The window has closed";
  const WindowPlacement& now = target.now->info.placement;
  const WindowPlacement& want = target.want;
  if (now.desktop != want.desktop) {
    return "The window manager kept it " + describe_desktop(now.desktop) + " instead of " +
           describe_desktop(want.desktop);
  }
  const struct {
    bool now;
    bool want;
    const char* name;
  } states[] = {{now.maximized, want.maximized, "maximized"},
                {now.fullscreen, want.fullscreen, "full screen"},
                {now.minimized, want.minimized, "minimized"},
                {now.above, want.above, "kept above"}};
  for (const auto& state : states) {
    if (state.now != state.want) {
      return std::string(state.want ? "The window manager did not make it " : "It is still ") +
             state.name;
    }
  }
  return std::nullopt;
}

// The frame, where it counts: a maximized, full-screen or minimized window's is the window
// manager's.
std::optional<std::string> frame_difference(const Target& target) {
  const WindowPlacement& now = target.now->info.placement;
  const WindowPlacement& want = target.want;
  if (want.maximized || want.fullscreen || want.minimized) return std::nullopt;
  // A client that sizes in steps (a terminal's character cells) is up to one step smaller.
  const Rectangle& have = now.frame;
  const Rectangle& asked = want.frame;
  const bool placed =
      std::abs(have.x - asked.x) <= kPositionSlack &&
      std::abs(have.y - asked.y) <= kPositionSlack &&
      std::abs(have.width - asked.width) <= target.now->width_step + kPositionSlack &&
      std::abs(have.height - asked.height) <= target.now->height_step + kPositionSlack;
  if (placed) return std::nullopt;
  return "The window manager placed it at " + std::to_string(have.x) + "," +
         std::to_string(have.y) + " with size " + std::to_string(have.width) + "x" +
         std::to_string(have.height);
}

// What still differs from the plan, in words; nullopt when the window shows what was asked.
std::optional<std::string> difference(const Target& target) {
  if (auto state = state_difference(target)) return state;
  return frame_difference(target);
}

bool settled(const std::vector<Target>& targets) {
  return std::none_of(targets.begin(), targets.end(),
                      [](const Target& target) { return difference(target).has_value(); });
}

}  // namespace

std::vector<WindowOutcome> arrange_x11_windows(X11Connection& x11, const ArrangePlan& plan,
                                               const Desktops& desktops) {
  const std::uint32_t time = x11.server_time();
  const int count = ensure_desktops(x11, plan, desktops);
  const auto managed = managed_windows(x11);
  std::vector<Target> targets;
  for (const PlannedWindow& planned : plan.windows) {
    Target target;
    target.want = planned.placement;
    // A desktop the window manager would not add: the last one there is.
    target.want.desktop = std::min(target.want.desktop, count - 1);
    const auto window = parse_window_id(planned.id);
    if (window && std::find(managed.begin(), managed.end(), *window) != managed.end()) {
      target.window = *window;
      target.now = read_client_window(x11, *window, desktops.current);
    }
    targets.push_back(std::move(target));
  }

  for (const Target& target : targets) {
    if (target.now) release(x11, target, time);
  }
  xcb_flush(x11.connection());
  wait_until(x11, kReleaseWait, [&] {
    refresh(x11, targets, desktops.current);
    return std::all_of(targets.begin(), targets.end(), released);
  });

  for (const Target& target : targets) {
    if (target.now) place(x11, target);
  }
  xcb_flush(x11.connection());
  // States go after the move, so that a maximized window remembers the planned geometry as the
  // one it returns to.
  for (const Target& target : targets) {
    if (target.now) apply_states(x11, target);
  }
  restack(x11, targets);
  xcb_flush(x11.connection());

  // The desktop is read after the windows: a switch that came with an un-minimising is then seen
  // in the same round as the window it showed.
  const auto refreshed_and_settled = [&] {
    refresh(x11, targets, desktops.current);
    const bool windows_settled = settled(targets);
    return on_desktop(x11, desktops.current, time) && windows_settled;
  };
  wait_until(x11, kSettleWait / 2, refreshed_and_settled);
  // A window that had only just appeared may have had no frame yet when its size was worked
  // out, or been placed by the window manager after the request: ask once more for those still
  // elsewhere, with the frame now known.
  bool asked_again = false;
  for (const Target& target : targets) {
    if (!state_difference(target) && frame_difference(target)) {
      place(x11, target);
      asked_again = true;
    }
  }
  if (asked_again) {
    xcb_flush(x11.connection());
    wait_until(x11, kSettleWait / 2, refreshed_and_settled);
  }
  std::vector<WindowOutcome> outcomes;
  for (std::size_t index = 0; index < targets.size(); ++index) {
    outcomes.push_back({plan.windows[index].id, difference(targets[index])});
  }
  return outcomes;
}

}  // namespace quillmar::tools
