// The walk over a decoded Firefox session document: every open tab of every window that is not
// private, its current entry's address and title and its icon, checked for being one JSON value
// on the way. Streams through the document (simdjson on-demand) and never builds a tree of it;
// applies filter_tabs's rule as it goes, so that only the tabs kept are copied, and stops at the
// limits of tab_limits.h. Pure; any thread.
#pragma once

#include "browser_tabs/browser_tab.h"
#include "browser_tabs/moz_lz4.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

inline constexpr std::size_t kMaxFaviconBytes = 700'000;

// Places in the parser's index at most (four bytes each). A real session has about one for every
// ten bytes, a document at the 128 MiB limit about 13 million; a document denser than this is
// refused as too large rather than indexed.
inline constexpr std::size_t kMaxStructuralPlaces = 24u << 20;

inline constexpr char kTooManyTabs[] =
    "Firefox's session has more than 100,000 open tabs, more than Quillmar can import at once.";
inline constexpr char kTooMuchTabData[] =
    "Firefox's open tabs hold more than 32 MiB of addresses, titles and icons, more than Quillmar "
    "can import at once.";

// The tabs of the document with a plain web address (filter_tabs's rule), the others counted in
// `skipped`. Fails with "Firefox returned an unreadable session." when the document is not one
// JSON value, with kTooManyTabs or kTooMuchTabData when what it would keep passes the limits of
// tab_limits.h, and with "Firefox's session is too large to import." for a document too dense to
// index.
[[nodiscard]] Result<TabResult> walk_session(const SessionDocument& document);

}  // namespace quillmar::browser_tabs
