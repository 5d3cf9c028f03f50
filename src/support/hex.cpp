/*
 * Turns each byte into two digits, high half first: 0x0A becomes "0a".
 */
#include "support/hex.h"

namespace quillmar::hex {

std::string encode(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A negative char would index before the table.
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
  }
  return out;
}

}  // namespace quillmar::hex
