// Firefox's mozLz4 container: the 8-byte magic "mozLz40\0", the document's size as an unsigned
// 32-bit little-endian integer, and one LZ4 block holding the document. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "support/result.h"

namespace quillmar::browser_tabs {

inline constexpr std::size_t kMaxSessionFileBytes = 33'554'432;  // 32 MiB
inline constexpr std::size_t kMaxDocumentBytes = 134'217'728;    // 128 MiB

inline constexpr char kTooLarge[] = "Firefox's session is too large to import.";
inline constexpr char kUpdating[] =
    "Firefox is updating its session. Wait a moment and refresh tabs.";

struct MozLz4Block {
  std::span<const std::uint8_t> block;  // in the file
  std::size_t declared = 0;             // the document's size, at most kMaxDocumentBytes
};

// The block of a session file (at most kMaxSessionFileBytes; the caller checks). Fails with the
// session reader's messages: an unsupported file, or kTooLarge.
[[nodiscard]] Result<MozLz4Block> open_moz_lz4(std::span<const std::uint8_t> file);

}  // namespace quillmar::browser_tabs
