// WindowsCommand: what one run of quillmar-windows is asked to do, read from its arguments:
// "snapshot", "arrange" (the plan comes on standard input) or "close SECONDS ID...".
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/result.h"

namespace quillmar::tools {

struct WindowsCommand {
  enum class Kind { kSnapshot, kArrange, kClose };
  Kind kind = Kind::kSnapshot;
  std::chrono::seconds wait{0};  // kClose: how long to wait for the windows to go (1 to 60 s)
  std::vector<std::string> ids;  // kClose: distinct window ids, at most kMaxWindows
};

inline constexpr const char* kWindowsUsage =
    "Usage: quillmar-windows snapshot | arrange (plan on standard input) | close SECONDS ID...";

[[nodiscard]] Result<WindowsCommand> parse_windows_arguments(
    const std::vector<std::string>& arguments);

}  // namespace quillmar::tools
