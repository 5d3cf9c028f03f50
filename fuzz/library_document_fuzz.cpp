// The library export reader of `quillmar import`: any text is refused with a message or read as a
// list of workspaces; what it reads, written again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/library_document.h"

namespace cli = quillmar::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto workspaces = cli::read_library_document(text);
  if (!workspaces.ok()) {
    if (workspaces.error().empty()) std::abort();
    return 0;
  }
  const auto again = cli::read_library_document(cli::write_library_document(*workspaces));
  if (!again.ok() || *again != *workspaces) std::abort();
  return 0;
}
