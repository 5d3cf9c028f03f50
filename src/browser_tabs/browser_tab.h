// BrowserTab and TabResult: the open tabs of one browser as an import returns them. Written as
// JSON with their keys in the documented order; read strictly from the tab script's output, where
// every key of the records is required (a tab's favicon excepted) and a key given twice is an
// error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

struct BrowserTab {
  std::string id;  // "<browserId>:<window position>:<tab position>", both from 0
  std::string browser_id;
  std::string title;
  std::string url;
  std::uint32_t window_index = 0;  // window position + 1
  std::optional<std::string> favicon;

  bool operator==(const BrowserTab&) const = default;
};

struct TabResult {
  std::vector<BrowserTab> tabs;
  bool running = false;
  std::uint32_t skipped = 0;

  bool operator==(const TabResult&) const = default;
};

// The result of a browser that is not running: no tabs, nothing skipped.
inline TabResult not_running() { return TabResult{}; }

// The result as compact JSON text, written without building a value first (the import's reply
// holds up to 32 MiB of it).
std::string write_json(const TabResult& result);

// Reads one JSON text (white space around it allowed) as a TabResult. Fails with the parser's or
// the record's description; callers replace it with their own message.
[[nodiscard]] Result<TabResult> read_tab_result(std::string_view text);

}  // namespace quillmar::browser_tabs
