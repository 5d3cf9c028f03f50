// The command `import_browser_tabs`: checks the browser's identifier, runs the tab import
// (import_tabs.h) on a blocking worker and answers its TabResult as JSON text. Called from a
// command task.
#pragma once

#include <string>

#include "browser_tabs/import_tabs.h"
#include "commands/dispatcher.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

struct ImportBrowserTabsParams {
  std::string browser_id;
};

[[nodiscard]] commands::Reply import_browser_tabs(const ImportBrowserTabsParams& params,
                                                  runtime::Runtime& runtime, const TabHost& host);

}  // namespace quillmar::browser_tabs
