#include "browser_tabs/testing/legacy_session_walk.h"

#include <algorithm>
#include <cstring>

namespace quillmar::browser_tabs::legacy {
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

// Copies `length` bytes in steps of kStep, writing up to kStep - 1 bytes past the end (the caller
// leaves that room, and a later sequence writes over them). Most sequences of a session are a few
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

Lz4Decoded decode_lz4_block(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
  const std::uint8_t* in = input.data();
  const std::uint8_t* const in_end = in + input.size();
  std::uint8_t* const out_start = output.data();
  std::uint8_t* out = out_start;
  std::uint8_t* const out_end = out_start + output.size();
  auto stop = [&](Lz4Failure failure) {
    return Lz4Decoded{failure, static_cast<std::size_t>(out - out_start)};
  };

  for (;;) {
    if (in == in_end) return stop(Lz4Failure::kTruncated);
    const std::uint8_t token = *in++;

    std::size_t literals = token >> 4;
    if (literals == 15 && !extend_length(in, in_end, literals)) return stop(Lz4Failure::kTruncated);
    if (literals > static_cast<std::size_t>(in_end - in)) return stop(Lz4Failure::kTruncated);
    if (literals > static_cast<std::size_t>(out_end - out)) return stop(Lz4Failure::kOutputOverrun);
    if (literals + kStep <= static_cast<std::size_t>(in_end - in) &&
        literals + kStep <= static_cast<std::size_t>(out_end - out)) {
      copy_in_steps(out, in, literals);
    } else if (literals > 0) {
      std::memcpy(out, in, literals);
    }
    in += literals;
    out += literals;
    if (in == in_end) return stop(Lz4Failure::kNone);  // the last sequence holds literals only

    if (in_end - in < 2) return stop(Lz4Failure::kTruncated);
    const std::size_t offset =
        static_cast<std::size_t>(in[0]) | (static_cast<std::size_t>(in[1]) << 8);
    in += 2;
    if (offset == 0) return stop(Lz4Failure::kOffsetZero);
    if (offset > static_cast<std::size_t>(out - out_start)) {
      return stop(Lz4Failure::kOffsetBeforeStart);
    }
    std::size_t match = token & 15;
    if (match == 15 && !extend_length(in, in_end, match)) return stop(Lz4Failure::kTruncated);
    match += kMinimumMatch;
    if (match > static_cast<std::size_t>(out_end - out)) return stop(Lz4Failure::kOutputOverrun);

    const std::uint8_t* from = out - offset;
    if (offset >= kStep && match + kStep <= static_cast<std::size_t>(out_end - out)) {
      // Each step reads only what earlier steps or sequences have written.
      copy_in_steps(out, from, match);
      out += match;
    } else if (offset >= match) {
      std::memcpy(out, from, match);
      out += match;
    } else {
      // The match overlaps what it writes: copy in steps of the offset, each step a whole
      // repetition of the pattern already written.
      std::uint8_t* const match_end = out + match;
      while (out < match_end) {
        const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(out - from),
                                                       static_cast<std::size_t>(match_end - out));
        std::memcpy(out, from, step);
        out += step;
      }
    }
  }
}

}  // namespace quillmar::browser_tabs::legacy
