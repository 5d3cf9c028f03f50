// A strict decoder of one LZ4 block (the LZ4 block format, no frame) that hands its output on in
// pieces through a window of fixed size: a block's matches reach back at most 65,535 bytes, so the
// window holds that much history and the output is never held whole. Unlike the reference
// library it refuses a match offset of 0. The bytes handed on before a fault are those decoded
// before it. Not thread-safe; one reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "browser_tabs/text_source.h"

namespace quillmar::browser_tabs {

enum class Lz4Failure {
  kNone,
  kTruncated,          // the input ends inside a sequence (an empty block, or a match last)
  kOffsetZero,         // a match offset of 0
  kOffsetBeforeStart,  // a match reaching back before the first byte written
  kOutputOverrun,      // a literal run or a match would pass `capacity`
};

class Lz4Stream final : public TextSource {
 public:
  // `block` must outlive the stream; at most `capacity` bytes are decoded from it.
  Lz4Stream(std::span<const std::uint8_t> block, std::size_t capacity);

  bool more(const char*& cursor, const char*& end) override;
  bool failed() const override { return failure_ != Lz4Failure::kNone; }
  Lz4Failure failure() const { return failure_; }
  // Whether the whole block has been decoded without a fault.
  bool finished() const { return finished_; }

 private:
  static constexpr std::size_t kHistory = 65'536;
  static constexpr std::size_t kWindow = 256 * 1024;
  // Room past the window for copies made in fixed steps, which may write past their end.
  static constexpr std::size_t kSlack = 32;

  void decode();
  bool start_match();
  void copy_match(std::size_t length);
  void fail(Lz4Failure failure) { failure_ = failure; }

  std::unique_ptr<std::uint8_t[]> window_;
  const std::uint8_t* in_;
  const std::uint8_t* in_end_;
  std::uint8_t* out_;               // the next byte to write in the window
  std::size_t written_before_ = 0;  // bytes decoded before the window's first byte
  std::size_t capacity_left_;       // bytes the block may still decode to
  std::size_t literals_left_ = 0;   // of a literal run cut by the window's end
  std::size_t match_left_ = 0;      // of a match cut by the window's end
  std::size_t offset_ = 0;          // of that match
  std::uint8_t match_nibble_ = 0;   // the current sequence's match length field
  bool finished_ = false;
  Lz4Failure failure_ = Lz4Failure::kNone;
};

}  // namespace quillmar::browser_tabs
