// Firefox's mozLz4 container: the 8-byte magic "mozLz40\0", the document's size as an unsigned
// 32-bit little-endian integer, and one LZ4 block holding the document. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "support/result.h"

namespace quillmar::browser_tabs {

inline constexpr std::size_t kMaxSessionFileBytes = 33'554'432;  // 32 MiB
inline constexpr std::size_t kMaxDocumentBytes = 134'217'728;    // 128 MiB
// Readable bytes kept after the document, so that a vectorised parser may read past its end.
inline constexpr std::size_t kDocumentPadding = 64;

inline constexpr char kTooLarge[] = "Firefox's session is too large to import.";

// A decoded document in a buffer allocated once, at the declared size plus kDocumentPadding.
struct SessionDocument {
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t size = 0;      // bytes decoded: the document
  std::size_t capacity = 0;  // declared size + kDocumentPadding

  std::string_view text() const { return {reinterpret_cast<const char*>(buffer.get()), size}; }
};

// Decodes a whole session file (at most kMaxSessionFileBytes; the caller checks). The messages
// are the session reader's: unsupported file, too large, or "updating" for any decoding failure.
[[nodiscard]] Result<SessionDocument> decode_moz_lz4(std::span<const std::uint8_t> file);

}  // namespace quillmar::browser_tabs
