// A Firefox session file end to end: the mozLz4 container, then the walk over its windows and
// tabs, at any declared size up to the reader's limit.
#include <cstdint>
#include <span>

#include "browser_tabs/session_read.h"

namespace browser_tabs = quillmar::browser_tabs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)browser_tabs::read_session_file(std::span(data, size));
  return 0;
}
