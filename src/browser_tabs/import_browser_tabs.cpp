/*
 * Refuses an unsupported identifier before any work is queued, then runs the import on a blocking
 * worker and writes its result as JSON.
 */
#include "browser_tabs/import_browser_tabs.h"

#include "browser_tabs/browsers.h"

namespace quillmar::browser_tabs {

commands::Reply import_browser_tabs(const ImportBrowserTabsParams& params,
                                    runtime::Runtime& runtime, const TabHost& host) {
  const std::string& browser_id = params.browser_id;
  if (!supported(browser_id)) {
    return Error{
        "This browser does not expose a supported tab interface. Supported: Safari, Firefox, "
        "Chrome, Edge, Brave, Chromium, Vivaldi and Opera."};
  }
  auto imported = runtime.blocking([&] { return import_tabs(browser_id, host); });
  // Two results are nested: the outer is the runtime's, the inner the import's own, and either may
  // fail.
  if (!imported.ok()) return imported.take_error();
  if (!imported->ok()) return imported->take_error();
  return commands::ReplyValue::written(write_json(imported->value()));
}

}  // namespace quillmar::browser_tabs
