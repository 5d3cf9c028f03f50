// One plain pass over a whole session document for what a parser that indexes a document before
// reading it would find first: how many places its index would take, and the faults found while
// indexing (bytes that are not UTF-8, a raw control character in a string, a string left open).
// The walk stops at its first fault; when it does, these decide which message the document gets.
// Slow next to the walk, and only run after a fault. Pure; any thread.
#pragma once

#include <cstddef>

#include "browser_tabs/text_source.h"

namespace quillmar::browser_tabs {

struct DocumentScan {
  // Every bracket, colon and comma outside strings, every string and every other token, and an
  // end mark.
  std::size_t structural_places = 1;
  bool indexable = true;  // none of the faults above
  // The last byte that is not white space, or 0: the parser refuses a root object whose text
  // does not end in its `}` before reading any of it.
  char last = 0;
};

// Reads `text` to its end (or to its failure, which the caller asks `text` about).
DocumentScan scan_document(TextSource& text);

}  // namespace quillmar::browser_tabs
