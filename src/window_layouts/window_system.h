// WindowSystem: the desktop's windows as Quillmar sees them: a snapshot of monitors, desktops and
// windows, arranging windows by a plan, and asking windows to close as their close button does
// (never killing). The real one runs the window helper program (process_window_system.h); tests
// hand in a fake. Each call blocks: call from a blocking worker. Implementations allow calls from
// any thread.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/result.h"
#include "window_layouts/window_snapshot.h"

namespace quillmar::window_layouts {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The message says why windows cannot be listed: not available in this session (no display,
  // no window manager) or the helper failed.
  [[nodiscard]] virtual Result<Snapshot> snapshot() = 0;
  // One outcome per planned window.
  [[nodiscard]] virtual Result<std::vector<ArrangeOutcome>> arrange(const ArrangePlan& plan) = 0;
  // Sends each window the close request and waits up to `wait` (1 to 60 seconds) for them to go.
  [[nodiscard]] virtual Result<CloseReply> request_close(const std::vector<std::string>& ids,
                                                         std::chrono::seconds wait) = 0;
};

}  // namespace quillmar::window_layouts
