// A whole Firefox session file: the mozLz4 container, its LZ4 block and the walk over the decoded
// document. Declared sizes are capped so that the fuzzer's memory limit is not the finding.
#include <cstdint>
#include <cstdlib>

#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_walk.h"

namespace browser_tabs = quillmar::browser_tabs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 12 && (data[10] != 0 || data[11] != 0)) return 0;  // at most 64 KiB declared
  const auto document = browser_tabs::decode_moz_lz4({data, size});
  if (!document.ok()) return 0;
  if (document->size + browser_tabs::kDocumentPadding > document->capacity) std::abort();
  (void)browser_tabs::walk_session(*document);
  return 0;
}
