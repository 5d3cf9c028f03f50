/*
 * Turns a snapshot into a WindowLayout. Windows are matched to an application by name, and those
 * without an owner are left out; the list is then cut to its limit, and monitors and desktops are
 * added. Names and titles are clipped to kMaxTextBytes on the way.
 */
#include "window_layouts/capture_layout.h"

#include "window_layouts/internal/strict_object.h"
#include "window_layouts/window_matching.h"

namespace quillmar::window_layouts {
namespace {

using internal::kMaxTextBytes;

// The monitor the window shows on most, else the first.
const Monitor& monitor_of(const WindowInfo& window, const Snapshot& snapshot) {
  // Needs at least one monitor: front() on an empty list is undefined.
  const Monitor* best = &snapshot.monitors.front();
  for (const auto& monitor : snapshot.monitors) {
    // Strictly greater, so on a tie the earlier monitor stays, and a window that overlaps none
    // gets the first.
    if (overlap(monitor.geometry, window.frame) > overlap(best->geometry, window.frame)) {
      best = &monitor;
    }
  }
  return *best;
}

SavedWindow saved_window(const WindowInfo& window, const ApplicationIdentity& owner,
                         const Snapshot& snapshot) {
  SavedWindow saved;
  saved.resource_id = clip_text(owner.resource_id, kMaxTextBytes);
  saved.label = clip_text(owner.name, kMaxTextBytes);
  saved.window_class = clip_text(window.window_class, kMaxTextBytes);
  saved.instance = clip_text(window.instance, kMaxTextBytes);
  saved.title = clip_text(window.title, kMaxTextBytes);
  saved.monitor = clip_text(monitor_of(window, snapshot).name, kMaxTextBytes);
  // A desktop past the limit is recorded as the last allowed one; a negative number passes through
  // unchanged.
  saved.desktop = std::min(window.desktop, static_cast<int>(kMaxLayoutDesktops) - 1);
  saved.frame = window.frame;
  saved.state = window.state;
  return saved;
}

}  // namespace

std::string clip_text(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  // text[end] is the first byte left out. For "ab" plus the two-byte é and a limit of 3 it is the
  // second byte of é, so end steps back to 2 and the result is "ab".
  std::size_t end = max_bytes;
  // Back up over continuation bytes so that no character is cut in half.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

Result<WindowLayout> capture_layout(const Snapshot& snapshot,
                                    const std::vector<ApplicationIdentity>& identities,
                                    std::string captured_at) {
  WindowLayout layout;
  layout.captured_at = std::move(captured_at);
  layout.system = snapshot.system;
  for (const auto& window : snapshot.windows) {
    if (const auto* owner = owner_by_name(window, identities)) {
      layout.windows.push_back(saved_window(window, *owner, snapshot));
    }
  }
  if (layout.windows.empty()) return Error{kNothingToCapture};
  // The topmost windows are the ones the user sees; the bottom ones go first.
  if (layout.windows.size() > kMaxLayoutWindows) {
    // Done after matching, so windows of other programs use up none of the limit.
    layout.windows.erase(layout.windows.begin(),
                         layout.windows.end() - static_cast<std::ptrdiff_t>(kMaxLayoutWindows));
  }
  for (const auto& monitor : snapshot.monitors) {
    layout.monitors.push_back({clip_text(monitor.name, kMaxTextBytes), monitor.geometry});
  }
  for (int number = 0; number < snapshot.desktops.count; ++number) {
    const auto index = static_cast<std::size_t>(number);
    // names may be shorter than count; a desktop without one gets an empty name.
    layout.desktops.push_back(
        {number, index < snapshot.desktops.names.size()
                     ? clip_text(snapshot.desktops.names[index], kMaxTextBytes)
                     : std::string()});
  }
  return layout;
}

}  // namespace quillmar::window_layouts
