// Asking for large memory blocks in huge pages. Any thread.
#pragma once

#include <cstddef>

namespace quillmar::browser_tabs {

// Asks for the whole huge pages inside [start, start + size) to be given as huge pages, where the
// system gives them on request: a hundred megabytes of small pages cost tens of thousands of page
// faults as they are first written, more time than the work done in them. A wish only: nothing
// changes when it is not granted.
void prefer_huge_pages(void* start, std::size_t size);

}  // namespace quillmar::browser_tabs
