#include "browser_tabs/testing/legacy_session_walk.h"

#include <cstdint>
#include <cstring>

#include "browser_tabs/huge_pages.h"
#include "browser_tabs/testing/legacy_session_walk.h"

namespace quillmar::browser_tabs::legacy {
namespace {

constexpr std::uint8_t kMagic[8] = {'m', 'o', 'z', 'L', 'z', '4', '0', 0};
constexpr std::size_t kHeaderBytes = 12;

std::uint32_t little_endian_u32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

Result<SessionDocument> decode_moz_lz4(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    return Error{"Firefox returned an unsupported session file."};
  }
  const std::size_t declared = little_endian_u32(file.data() + 8);
  if (declared > kMaxDocumentBytes) return Error{kTooLarge};

  SessionDocument document;
  document.capacity = declared + kDocumentPadding;
  // Left uninitialised: pages the document does not reach are never touched.
  document.buffer = std::make_unique_for_overwrite<std::uint8_t[]>(document.capacity);
  prefer_huge_pages(document.buffer.get(), document.capacity);
  const Lz4Decoded decoded = decode_lz4_block(
      file.subspan(kHeaderBytes), std::span<std::uint8_t>(document.buffer.get(), declared));
  if (!decoded.ok())
    return Error{"Firefox is updating its session. Wait a moment and refresh tabs."};
  document.size = decoded.written;
  std::memset(document.buffer.get() + document.size, 0, kDocumentPadding);
  return document;
}

}  // namespace quillmar::browser_tabs::legacy
