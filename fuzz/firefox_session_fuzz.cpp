// A Firefox session file end to end: the mozLz4 container, then the walk over its windows and
// tabs.
#include <cstdint>
#include <span>

#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_walk.h"

namespace browser_tabs = quillmar::browser_tabs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto document = browser_tabs::decode_moz_lz4(std::span(data, size));
  if (document.ok()) (void)browser_tabs::walk_session(*document);
  return 0;
}
