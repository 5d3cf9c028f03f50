// The walk over a Firefox session document: every open tab of every window that is not private,
// its current entry's address and title and its icon, checked for being one JSON value on the way.
// Reads the document front to back as it arrives (JsonReader over a TextSource) and never holds
// it whole; applies filter_tabs's rule as it goes, so that only the tabs kept are copied, and stops
// at the limits of tab_limits.h. Pure; any thread.
#pragma once

#include <cstddef>

#include "browser_tabs/browser_tab.h"
#include "browser_tabs/text_source.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

inline constexpr std::size_t kMaxFaviconBytes = 700'000;

// Places a structural index of the document would list at most (four bytes each). A real session
// has about one for every ten bytes, a document at the 128 MiB limit about 13 million; a document
// denser than this is refused as too large.
inline constexpr std::size_t kMaxStructuralPlaces = 24u << 20;

inline constexpr char kUnreadableSession[] = "Firefox returned an unreadable session.";
inline constexpr char kTooManyTabs[] =
    "Firefox's session has more than 100,000 open tabs, more than Quillmar can import at once.";
inline constexpr char kTooMuchTabData[] =
    "Firefox's open tabs hold more than 32 MiB of addresses, titles and icons, more than Quillmar "
    "can import at once.";

// The tabs of the document `text` gives (about `size` bytes) with a plain web address
// (filter_tabs's rule), the others counted in `skipped`. Fails at the first fault met, with
// kUnreadableSession when the text is not one JSON value (or `text` failed), with kTooManyTabs or
// kTooMuchTabData when what it would keep passes the limits of tab_limits.h, and with kTooLarge
// for a whole document denser than kMaxStructuralPlaces. read_session_file orders these as
// the whole document deserves.
[[nodiscard]] Result<TabResult> walk_session(TextSource& text, std::size_t size);

}  // namespace quillmar::browser_tabs
