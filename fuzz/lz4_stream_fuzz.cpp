// The streaming LZ4 block decoder: any input, into outputs of several capacities, read by readers
// that keep different amounts of each piece; never reads or writes outside its buffers, the bytes
// kept come back unchanged, and what decodes within a small capacity decodes the same within a
// larger one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "browser_tabs/lz4_stream.h"

using quillmar::browser_tabs::Lz4Failure;
using quillmar::browser_tabs::Lz4Stream;
using quillmar::browser_tabs::TextSource;

namespace {

struct Decoded {
  Lz4Failure failure;
  std::string output;
};

Decoded decode(std::span<const std::uint8_t> input, std::size_t capacity, std::size_t kept) {
  Lz4Stream stream(input, capacity);
  std::string output;
  const char* cursor = nullptr;
  const char* end = nullptr;
  std::size_t keeping = 0;
  while (stream.more(cursor, end)) {
    const std::string_view given(cursor, static_cast<std::size_t>(end - cursor));
    if (given.substr(0, keeping) != std::string_view(output).substr(output.size() - keeping)) {
      std::abort();
    }
    output.append(given.substr(keeping));
    if (output.size() > capacity) std::abort();
    keeping = std::min(kept, given.size());
    cursor = end - keeping;
  }
  return {stream.failure(), std::move(output)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const Decoded small = decode(input, size * 2, 0);
  const Decoded large = decode(input, size * 300 + 64, TextSource::kMaxKept - 1);
  if (small.failure == Lz4Failure::kNone &&
      (large.failure != Lz4Failure::kNone || large.output != small.output)) {
    std::abort();
  }
  return 0;
}
