// X11WindowSystem: the window manager of an X11 display (or of XWayland), through the EWMH and
// ICCCM hints every such window manager keeps. It asks the way a pager does (source indication 2),
// so that window managers honour the requests as the user's own.
#pragma once

#include <memory>

#include "support/result.h"
#include "tools/windows/window_system.h"
#include "tools/windows/x11_connection.h"

namespace quillmar::tools {

class X11WindowSystem final : public WindowSystem {
 public:
  // Connects to $DISPLAY and finds its EWMH window manager. The message says why window layouts
  // cannot work here (no display, or no window manager on it).
  [[nodiscard]] static Result<std::unique_ptr<WindowSystem>> connect();

  Result<Snapshot> snapshot() override;
  Result<std::vector<WindowOutcome>> arrange(const ArrangePlan& plan) override;
  Result<CloseOutcome> request_close(const std::vector<std::string>& ids,
                                     std::chrono::seconds wait) override;

 private:
  X11WindowSystem(std::unique_ptr<X11Connection> x11, std::string window_manager)
      : x11_(std::move(x11)), window_manager_(std::move(window_manager)) {}

  Desktops read_desktops();
  std::vector<Monitor> read_monitors(int current_desktop);
  Status lost_connection() const;

  std::unique_ptr<X11Connection> x11_;
  std::string window_manager_;
};

}  // namespace quillmar::tools
