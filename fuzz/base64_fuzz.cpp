// Base64. Decoding is canonical, so whatever decodes must encode back to the same text, and any
// bytes must survive an encode and decode.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/base64.h"

namespace base64 = quillmar::base64;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto decoded = base64::decode(bytes); decoded && base64::encode(*decoded) != bytes) {
    std::abort();
  }
  if (base64::decode(base64::encode(bytes)) != bytes) std::abort();
  return 0;
}
