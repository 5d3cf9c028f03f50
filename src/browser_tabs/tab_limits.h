// The most an import of open tabs hands back, for every way tabs are read (the Firefox session
// reader here, the tab host's Chromium session reader, the tab script's reply read by the backend).
// A real session holds hundreds or a few thousand tabs and its reply a few megabytes; these caps
// sit far above that and exist so that a damaged or crafted session cannot make a reader, the
// backend or the page hold gigabytes, or work for minutes, on a list no one could pick from.
#pragma once

#include <cstddef>

namespace quillmar::browser_tabs {

// Tabs one import lists at most; a session with more fails with a message that says so.
inline constexpr std::size_t kMaxImportedTabs = 100'000;
// Bytes of the reply's JSON text at most (addresses, titles and icons of every listed tab).
inline constexpr std::size_t kMaxTabReplyBytes = 32u << 20;

}  // namespace quillmar::browser_tabs
