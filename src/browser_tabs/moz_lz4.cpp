#include "browser_tabs/moz_lz4.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "browser_tabs/lz4_block.h"

namespace quillmar::browser_tabs {
namespace {

constexpr std::uint8_t kMagic[8] = {'m', 'o', 'z', 'L', 'z', '4', '0', 0};
constexpr std::size_t kHeaderBytes = 12;

std::uint32_t little_endian_u32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Asks for the document's memory in huge pages where the system gives them on request: a hundred
// megabytes of small pages cost tens of thousands of page faults as the decoder first writes them,
// more time than the decoding. Only the part aligned to whole huge pages is asked for.
void prefer_huge_pages([[maybe_unused]] std::uint8_t* buffer, [[maybe_unused]] std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = 2u << 20;
  const auto start = (reinterpret_cast<std::uintptr_t>(buffer) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kHugePage - 1);
  if (end > start) {
    (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // a wish only
  }
#endif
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

}  // namespace quillmar::browser_tabs
