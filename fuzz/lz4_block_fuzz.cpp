// The LZ4 block decoder: any input, into outputs of several capacities, never writes outside the
// output, and what decodes into a small buffer decodes the same into a larger one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "browser_tabs/lz4_block.h"

using quillmar::browser_tabs::decode_lz4_block;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  std::vector<std::uint8_t> small(size * 2);
  std::vector<std::uint8_t> large(size * 8 + 64);
  const auto first = decode_lz4_block(input, small);
  const auto second = decode_lz4_block(input, large);
  if (first.written > small.size() || second.written > large.size()) std::abort();
  if (first.ok() && (!second.ok() || second.written != first.written ||
                     std::memcmp(small.data(), large.data(), first.written) != 0)) {
    std::abort();
  }
  return 0;
}
