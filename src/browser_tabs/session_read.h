// Reading a whole Firefox session: the file's mozLz4 container, its block decoded as a stream, and
// the walk over the document as it comes. A document is read once; only when the walk stops at a
// fault is it read again, to give the message its first fault deserves: a block that does not
// decode, a document too dense, bytes that are not UTF-8 anywhere, before what the walk met. Pure;
// any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "browser_tabs/browser_tab.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

// A session file's bytes (at most kMaxSessionFileBytes; the caller checks).
[[nodiscard]] Result<TabResult> read_session_file(std::span<const std::uint8_t> file);

// A session document's JSON text, as the file would hold it after decoding.
[[nodiscard]] Result<TabResult> read_session_text(std::string_view document);

}  // namespace quillmar::browser_tabs
