// The walk over a Firefox session document, fed the JSON text directly: any bytes either read as
// tabs that all have a current address and window position, or fail with one of the walk's
// messages.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/session_walk.h"

namespace browser_tabs = quillmar::browser_tabs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  browser_tabs::SessionDocument document;
  document.size = size;
  document.capacity = size + browser_tabs::kDocumentPadding;
  document.buffer = std::make_unique<std::uint8_t[]>(document.capacity);
  if (size > 0) std::memcpy(document.buffer.get(), data, size);
  const auto tabs = browser_tabs::walk_session(document);
  if (!tabs.ok()) {
    if (tabs.error() != "Firefox returned an unreadable session." &&
        tabs.error() != "Firefox's session is too large to import.") {
      std::abort();
    }
    return 0;
  }
  for (const auto& tab : tabs->tabs) {
    if (tab.window_index == 0 || tab.title.empty() || tab.browser_id != "org.mozilla.firefox" ||
        !browser_tabs::is_plain_web_address(tab.url)) {
      std::abort();
    }
  }
  return 0;
}
