// The open windows and tabs of a Chromium-family browser, rebuilt from one of its session files
// (SNSS: a header, then a stream of commands that is replayed in order). Reads what is whole: a
// damaged or half-written tail ends the stream, and commands it does not know are passed over.
// Pure; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "support/result.h"

namespace quillmar::tab_host {

struct SessionTab {
  std::string url;    // the current navigation's address
  std::string title;  // its title, UTF-8; often empty (written before the page had one)
};

struct SessionWindow {
  std::vector<SessionTab> tabs;  // in the window's order
};

inline constexpr char kTooManyTabs[] =
    "The browser's session has more than 100,000 tabs, more than Quillmar can import at once.";
inline constexpr char kTooManyNavigations[] =
    "The browser's session holds more than 2,000,000 history entries, more than Quillmar can read.";

// The windows in creation order, each with its open tabs. Fails for a file that is not a plain
// session file (another signature, or an encrypted version), and with a message that says so for
// one that holds more tabs or history entries than an import takes (browser_tabs/tab_limits.h).
[[nodiscard]] Result<std::vector<SessionWindow>> read_snss(std::span<const std::uint8_t> file);

}  // namespace quillmar::tab_host
