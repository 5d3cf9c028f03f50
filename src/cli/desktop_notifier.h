// The desktop's notifications, as the command line needs them: a launch that starts outside the
// window (the desktop's search, a pinned entry, `quillmar launch`) tells through one what failed.
// The program hands in the platform's; nobody may be there to show it (a terminal, a session
// without a notification server), and the lines on standard error are then all there is.
#pragma once

#include <string_view>

namespace quillmar::cli {

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // Shows `summary` with `body` (plain text) where it can; never fails the caller.
  virtual void notify(std::string_view summary, std::string_view body) = 0;
};

}  // namespace quillmar::cli
