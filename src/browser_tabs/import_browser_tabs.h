// The command `import_browser_tabs`: checks the browser's identifier, runs the tab import
// (import_tabs.h) on a blocking worker and answers its TabResult as JSON. Called from a command
// task.
#pragma once

#include <string>

#include "browser_tabs/import_tabs.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

struct ImportBrowserTabsParams {
  std::string browser_id;
};

[[nodiscard]] Result<OrderedJson> import_browser_tabs(const ImportBrowserTabsParams& params,
                                                      runtime::Runtime& runtime,
                                                      const TabHost& host);

}  // namespace quillmar::browser_tabs
