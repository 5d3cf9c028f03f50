#include "browser_tabs/session_read.h"

#include <memory>

#include "browser_tabs/document_scan.h"
#include "browser_tabs/lz4_stream.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_walk.h"

namespace quillmar::browser_tabs {
namespace {

// Walks the document `open` gives; `open` is called again, for the same document from its start,
// when the walk stops at a fault.
template <class Open>
Result<TabResult> read_document(Open open, std::size_t size) {
  const auto text = open();
  auto walked = walk_session(*text, size);
  if (text->failed()) return Error{kUpdating};
  if (walked.ok()) return walked;

  const auto again = open();
  const DocumentScan scan = scan_document(*again);
  if (again->failed()) return Error{kUpdating};
  if (scan.structural_places > kMaxStructuralPlaces) return Error{kTooLarge};
  // The walk meets a limit only inside a root object: one the parser would have refused whole is
  // unreadable.
  if (!scan.indexable || scan.last != '}') return Error{kUnreadableSession};
  return walked;
}

}  // namespace

Result<TabResult> read_session_file(std::span<const std::uint8_t> file) {
  auto opened = open_moz_lz4(file);
  if (!opened.ok()) return opened.take_error();
  const MozLz4Block block = *opened;
  return read_document([&] { return std::make_unique<Lz4Stream>(block.block, block.declared); },
                       block.declared);
}

Result<TabResult> read_session_text(std::string_view document) {
  return read_document([&] { return std::make_unique<WholeText>(document); }, document.size());
}

}  // namespace quillmar::browser_tabs
