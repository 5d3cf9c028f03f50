// The LZ4 block decoder, into an output of a size the input's first two bytes choose (so both
// too-small and roomy outputs are tried). It must never write past the output it is given.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "browser_tabs/lz4_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::vector<std::uint8_t> output(data[0] | (data[1] << 8));
  const auto decoded =
      quillmar::browser_tabs::decode_lz4_block(std::span(data + 2, size - 2), output);
  if (decoded.written > output.size()) std::abort();
  return 0;
}
