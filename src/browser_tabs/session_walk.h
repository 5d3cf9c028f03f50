// The walk over a decoded Firefox session document: every open tab of every window that is not
// private, its current entry's address and title and its icon, checked for being one JSON value
// on the way. Streams through the document (simdjson on-demand) and never builds a tree of it.
// Pure; any thread.
#pragma once

#include "browser_tabs/browser_tab.h"
#include "browser_tabs/moz_lz4.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

inline constexpr std::size_t kMaxFaviconBytes = 700'000;

// The tabs as listed in the document, before filter_tabs. Fails with "Firefox returned an
// unreadable session." when the document is not one JSON value.
[[nodiscard]] Result<TabResult> walk_session(const SessionDocument& document);

}  // namespace quillmar::browser_tabs
