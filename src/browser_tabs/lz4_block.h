// A strict decoder of one LZ4 block (the LZ4 block format, no frame) into a buffer of fixed
// capacity. Unlike the reference library it refuses a match offset of 0. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quillmar::browser_tabs {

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

}  // namespace quillmar::browser_tabs
