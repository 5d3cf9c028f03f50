/*
 * Checks a session file's 12-byte header and returns a view of the block after it, copying and
 * decoding nothing.
 */
#include "browser_tabs/moz_lz4.h"

#include <cstring>

namespace quillmar::browser_tabs {
namespace {

constexpr std::uint8_t kMagic[8] = {'m', 'o', 'z', 'L', 'z', '4', '0', 0};
constexpr std::size_t kHeaderBytes = 12;

std::uint32_t little_endian_u32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

Result<MozLz4Block> open_moz_lz4(std::span<const std::uint8_t> file) {
  // The length is tested first, so neither memcmp nor the read at offset 8 can pass the end; a
  // file of exactly 12 bytes gives an empty block.
  if (file.size() < kHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    return Error{"Firefox returned an unsupported session file."};
  }
  const std::size_t declared = little_endian_u32(file.data() + 8);
  if (declared > kMaxDocumentBytes) return Error{kTooLarge};
  return MozLz4Block{file.subspan(kHeaderBytes), declared};
}

}  // namespace quillmar::browser_tabs
