// The tab import: reads the open tabs of one supported browser. Firefox is read from its session
// file; every other browser by the tab host (the scripting host with the fixed tab script on
// macOS, quillmar-tab-host here), started with only the script and the browser's identifier,
// polled every 40 ms and killed when it runs longer than 25 seconds.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "browser_tabs/browser_tab.h"
#include "browser_tabs/firefox_tabs.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

struct TabHost {
  std::string program;  // path of the tab host
  std::chrono::nanoseconds time_limit = std::chrono::seconds(25);
  firefox_tabs::RunningCheck firefox = firefox_tabs::default_running_check();
};

// /usr/bin/osascript on macOS; here quillmar-tab-host beside the running program.
std::string tab_host_program();

// The import task for one identifier (already known to be supported). Blocking: runs on a
// blocking worker. Throws only when a reader thread cannot be started.
[[nodiscard]] Result<TabResult> import_tabs(std::string_view browser_id, const TabHost& host);

}  // namespace quillmar::browser_tabs
