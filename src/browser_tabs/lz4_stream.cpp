#include "browser_tabs/lz4_stream.h"

#include <algorithm>
#include <cstring>

namespace quillmar::browser_tabs {
namespace {

constexpr std::size_t kMinimumMatch = 4;

// Reads the extension bytes of a length whose 4-bit field was 15: each 255 adds 255 and goes on.
// False when the input ends before the last extension byte.
bool extend_length(const std::uint8_t*& in, const std::uint8_t* end, std::size_t& length) {
  for (;;) {
    if (in == end) return false;
    const std::uint8_t byte = *in++;
    length += byte;
    if (byte != 255) return true;
  }
}

// Copies `length` bytes in steps of kStep, writing up to kStep - 1 bytes past the end (the window
// leaves that room, and later bytes are written over them). Most sequences of a session are a few
// bytes each: one or two fixed-size moves cost less than a call to memcpy.
constexpr std::size_t kStep = 16;

void copy_in_steps(std::uint8_t* out, const std::uint8_t* from, std::size_t length) {
  std::uint8_t* const end = out + length;
  do {
    std::memcpy(out, from, kStep);
    out += kStep;
    from += kStep;
  } while (out < end);
}

}  // namespace

Lz4Stream::Lz4Stream(std::span<const std::uint8_t> block, std::size_t capacity)
    : window_(std::make_unique_for_overwrite<std::uint8_t[]>(kWindow + kSlack)),
      in_(block.data()),
      in_end_(block.data() + block.size()),
      out_(window_.get()),
      capacity_left_(capacity) {}

bool Lz4Stream::more(const char*& cursor, const char*& end) {
  if (finished_ || failed()) return false;
  const auto kept = static_cast<std::size_t>(end - cursor);
  std::uint8_t* const window = window_.get();
  if (out_ == window + kWindow) {
    // The history a match may reach back into; it holds the reader's kept bytes too.
    std::memmove(window, out_ - kHistory, kHistory);
    written_before_ += kWindow - kHistory;
    out_ = window + kHistory;
  }
  std::uint8_t* const before = out_;
  decode();
  cursor = reinterpret_cast<const char*>(before - kept);
  end = reinterpret_cast<const char*>(out_);
  return out_ != before;
}

void Lz4Stream::decode() {
  std::uint8_t* const limit = window_.get() + kWindow;
  while (out_ < limit) {
    if (literals_left_ > 0) {
      const std::size_t length = std::min(literals_left_, static_cast<std::size_t>(limit - out_));
      std::memcpy(out_, in_, length);
      in_ += length;
      out_ += length;
      literals_left_ -= length;
      if (literals_left_ > 0 || !start_match()) return;
      continue;
    }
    if (match_left_ > 0) {
      copy_match(std::min(match_left_, static_cast<std::size_t>(limit - out_)));
      continue;
    }

    // A new sequence: its literals, then its match.
    if (in_ == in_end_) return fail(Lz4Failure::kTruncated);  // an empty block, or a match last
    const std::uint8_t token = *in_++;
    std::size_t literals = token >> 4;
    if ((literals == 15 && !extend_length(in_, in_end_, literals)) ||
        literals > static_cast<std::size_t>(in_end_ - in_)) {
      return fail(Lz4Failure::kTruncated);
    }
    if (literals > capacity_left_) return fail(Lz4Failure::kOutputOverrun);
    capacity_left_ -= literals;
    match_nibble_ = token & 15;
    if (literals <= static_cast<std::size_t>(limit - out_) &&
        literals + kStep <= static_cast<std::size_t>(in_end_ - in_)) {
      copy_in_steps(out_, in_, literals);
      in_ += literals;
      out_ += literals;
      if (!start_match()) return;
    } else {
      literals_left_ = literals;
      if (literals == 0 && !start_match()) return;
    }
  }
}

// Reads the match after a sequence's literals; false when the block ends there (its last
// sequence holds literals only) or is at fault.
bool Lz4Stream::start_match() {
  if (in_ == in_end_) {
    finished_ = true;
    return false;
  }
  if (in_end_ - in_ < 2) {
    fail(Lz4Failure::kTruncated);
    return false;
  }
  offset_ = static_cast<std::size_t>(in_[0]) | (static_cast<std::size_t>(in_[1]) << 8);
  in_ += 2;
  const std::size_t written = written_before_ + static_cast<std::size_t>(out_ - window_.get());
  std::size_t match = match_nibble_;
  Lz4Failure failure = Lz4Failure::kNone;
  if (offset_ == 0) {
    failure = Lz4Failure::kOffsetZero;
  } else if (offset_ > written) {
    failure = Lz4Failure::kOffsetBeforeStart;
  } else if (match == 15 && !extend_length(in_, in_end_, match)) {
    failure = Lz4Failure::kTruncated;
  } else if (match + kMinimumMatch > capacity_left_) {
    failure = Lz4Failure::kOutputOverrun;
  }
  if (failure != Lz4Failure::kNone) {
    fail(failure);
    return false;
  }
  match += kMinimumMatch;
  capacity_left_ -= match;
  match_left_ = match;
  return true;
}

void Lz4Stream::copy_match(std::size_t length) {
  const std::uint8_t* from = out_ - offset_;
  if (offset_ >= kStep) {
    // Each step reads only what earlier steps or sequences have written.
    copy_in_steps(out_, from, length);
  } else if (offset_ >= length) {
    std::memcpy(out_, from, length);
  } else {
    // The match overlaps what it writes: copy in steps of the offset, each step a whole
    // repetition of the pattern already written.
    std::uint8_t* out = out_;
    std::uint8_t* const end = out_ + length;
    while (out < end) {
      const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(out - from),
                                                     static_cast<std::size_t>(end - out));
      std::memcpy(out, from, step);
      out += step;
    }
  }
  out_ += length;
  match_left_ -= length;
}

}  // namespace quillmar::browser_tabs
