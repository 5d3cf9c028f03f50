// The session reader as it was before it streamed (simdjson over the whole decoded document), kept
// for tests that compare the two.
#pragma once


#include <cstddef>
#include <cstdint>
#include <span>

namespace quillmar::browser_tabs::legacy {

enum class Lz4Failure {
  kNone,
  kTruncated,          // the input ends inside a sequence (an empty block, or a match last)
  kOffsetZero,         // a match offset of 0
  kOffsetBeforeStart,  // a match reaching back before the first byte written
  kOutputOverrun,      // a literal run or a match would pass the end of the output
};

struct Lz4Decoded {
  Lz4Failure failure = Lz4Failure::kNone;
  // Bytes decoded into the output; may be fewer than its capacity. The bytes after them may have
  // been written too (with bytes of no meaning).
  std::size_t written = 0;

  bool ok() const { return failure == Lz4Failure::kNone; }
};

Lz4Decoded decode_lz4_block(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

}  // namespace quillmar::browser_tabs::legacy

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "support/result.h"

namespace quillmar::browser_tabs::legacy {

inline constexpr std::size_t kMaxSessionFileBytes = 33'554'432;  // 32 MiB
inline constexpr std::size_t kMaxDocumentBytes = 134'217'728;    // 128 MiB
inline constexpr std::size_t kDocumentPadding = 64;

inline constexpr char kTooLarge[] = "Firefox's session is too large to import.";

struct SessionDocument {
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t size = 0;      // bytes decoded: the document
  std::size_t capacity = 0;  // declared size + kDocumentPadding

  std::string_view text() const { return {reinterpret_cast<const char*>(buffer.get()), size}; }
};

[[nodiscard]] Result<SessionDocument> decode_moz_lz4(std::span<const std::uint8_t> file);

}  // namespace quillmar::browser_tabs::legacy

#include "browser_tabs/browser_tab.h"
#include "support/result.h"
#include "support/result.h"

namespace quillmar::browser_tabs::legacy {

inline constexpr std::size_t kMaxFaviconBytes = 700'000;

inline constexpr std::size_t kMaxStructuralPlaces = 24u << 20;

inline constexpr char kTooManyTabs[] =
    "Firefox's session has more than 100,000 open tabs, more than Quillmar can import at once.";
inline constexpr char kTooMuchTabData[] =
    "Firefox's open tabs hold more than 32 MiB of addresses, titles and icons, more than Quillmar "
    "can import at once.";

[[nodiscard]] Result<TabResult> walk_session(const SessionDocument& document);

}  // namespace quillmar::browser_tabs::legacy

namespace quillmar::browser_tabs::legacy {

// A session file's bytes read as the reader did: decoded whole, then walked.
inline Result<TabResult> read_session_file(std::span<const std::uint8_t> file) {
  auto document = decode_moz_lz4(file);
  if (!document.ok()) return document.take_error();
  return walk_session(*document);
}

}  // namespace quillmar::browser_tabs::legacy
