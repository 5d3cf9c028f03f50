// WindowSystem: the window manager of the session, as quillmar-windows uses it. One
// implementation per kind of session (X11 window managers through EWMH, GNOME Shell on Wayland
// through its extension); main.cpp picks the one this session has. Single-threaded; every call
// is bounded in time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/result.h"
#include "tools/windows/window_snapshot.h"

namespace quillmar::tools {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The monitors, desktops and normal application windows, bottom of the stack first.
  [[nodiscard]] virtual Result<Snapshot> snapshot() = 0;

  // Applies the plan and waits (about two seconds at most) for the window manager to have done
  // so. One outcome per planned window, in the plan's order; a window that has gone or was not
  // put where asked has an error. A failure means nothing could be tried.
  [[nodiscard]] virtual Result<std::vector<WindowOutcome>> arrange(const ArrangePlan& plan) = 0;

  // Asks each window to close as its close button does (never kills), then waits up to `wait`
  // for them to go. Every id appears in exactly one of the outcome's lists, in the given order.
  [[nodiscard]] virtual Result<CloseOutcome> request_close(const std::vector<std::string>& ids,
                                                           std::chrono::seconds wait) = 0;
};

}  // namespace quillmar::tools
