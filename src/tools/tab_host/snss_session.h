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

// The windows in creation order, each with its open tabs. Fails only for a file that is not a
// plain session file (another signature, or an encrypted version).
[[nodiscard]] Result<std::vector<SessionWindow>> read_snss(std::span<const std::uint8_t> file);

}  // namespace quillmar::tab_host
