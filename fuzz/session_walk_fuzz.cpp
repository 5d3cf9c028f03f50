// The walk over a Firefox session document, fed the JSON text directly: any bytes either read as
// tabs that all have a current address and window position, or fail with the one message.
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
    if (tabs.error() != "Firefox returned an unreadable session.") std::abort();
    return 0;
  }
  for (const auto& tab : tabs->tabs) {
    if (tab.window_index == 0 || tab.title.empty() || tab.browser_id != "org.mozilla.firefox") {
      std::abort();
    }
  }
  return 0;
}
