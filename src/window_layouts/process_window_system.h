// ProcessWindowSystem: the real WindowSystem, one run of the window helper program per call
// (quillmar-windows, found as windows_program() says), so that a window manager call that crashes
// or hangs ends only the helper. A helper still running at its deadline is killed. Any thread.
#pragma once

#include <chrono>
#include <string>

#include "window_layouts/window_system.h"

namespace quillmar::window_layouts {

// How long a snapshot or an arrangement may take (the helper itself waits about 2 s for the
// window manager); a close request gets its own wait on top.
inline constexpr std::chrono::seconds kHelperDeadline{15};

class ProcessWindowSystem final : public WindowSystem {
 public:
  explicit ProcessWindowSystem(std::string program) : program_(std::move(program)) {}

  Result<Snapshot> snapshot() override;
  Result<std::vector<ArrangeOutcome>> arrange(const ArrangePlan& plan) override;
  Result<CloseReply> request_close(const std::vector<std::string>& ids,
                                   std::chrono::seconds wait) override;

 private:
  std::string program_;
};

// Where this system's window helper is; one definition per platform, chosen by the build.
std::string windows_program();

}  // namespace quillmar::window_layouts
