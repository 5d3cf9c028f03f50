// The walk over a Firefox session document, given the JSON text directly (as the container would
// hand it over: in a buffer with the parser's padding after it).
#include <cstdint>
#include <cstring>
#include <memory>

#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_walk.h"

namespace browser_tabs = quillmar::browser_tabs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  browser_tabs::SessionDocument document;
  document.capacity = size + browser_tabs::kDocumentPadding;
  document.buffer = std::make_unique<std::uint8_t[]>(document.capacity);
  if (size > 0) std::memcpy(document.buffer.get(), data, size);
  document.size = size;
  (void)browser_tabs::walk_session(document);
  return 0;
}
