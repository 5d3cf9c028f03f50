// A whole Firefox session file: the mozLz4 container, its LZ4 block decoded as a stream and the
// walk over the document as it comes. Declared sizes are capped so that the fuzzer's memory limit
// is not the finding. Any file either reads as tabs that all have a current address and window
// position, or fails with one of the reader's messages.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_read.h"
#include "browser_tabs/session_walk.h"

namespace browser_tabs = quillmar::browser_tabs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 12 && (data[10] != 0 || data[11] != 0)) return 0;  // at most 64 KiB declared
  const auto tabs = browser_tabs::read_session_file({data, size});
  if (!tabs.ok()) {
    const std::string& message = tabs.error();
    if (message != browser_tabs::kUnreadableSession && message != browser_tabs::kTooLarge &&
        message != browser_tabs::kUpdating &&
        message != "Firefox returned an unsupported session file.") {
      std::abort();
    }
    return 0;
  }
  for (const auto& tab : tabs->tabs) {
    if (tab.window_index == 0 || tab.title.empty() ||
        !browser_tabs::is_plain_web_address(tab.url)) {
      std::abort();
    }
  }
  return 0;
}
