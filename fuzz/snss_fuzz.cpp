// Chromium session files (SNSS): any bytes are read to what is whole, and every tab rebuilt from
// them belongs to a window that has tabs.
#include <cstdint>
#include <cstdlib>

#include "tools/tab_host/snss_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto windows = quillmar::tab_host::read_snss({data, size});
  if (!windows.ok()) return 0;
  for (const auto& window : *windows) {
    if (window.tabs.empty()) std::abort();
  }
  return 0;
}
