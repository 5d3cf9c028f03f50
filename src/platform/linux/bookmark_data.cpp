/*
 * Converts folder bookmarks to and from a compact little-endian byte string. Encoding picks the
 * layout by whether the record has marks. Decoding walks the same fields in order, checks the
 * length before each variable part and gives up with nullopt at the first mismatch. It splits off
 * the trailing authentication code but does not check it; the caller gets that code and the bytes
 * it covers as views.
 */
#include "platform/linux/bookmark_data.h"

namespace quillmar::platform_linux {
namespace {

// Layout 1: magic, version, flags, device (8), inode (8), path length (4), path.
// Layout 2 puts the marks between the inode and the path length: which marks are present (1),
// birth seconds (8), birth nanoseconds (4), generation (4); absent marks are zero bytes.
constexpr std::string_view kMagic = "QMBK";
constexpr unsigned char kVersionWithoutMarks = 1;
constexpr unsigned char kVersionWithMarks = 2;
constexpr unsigned char kFlagSecurityScoped = 1;
constexpr unsigned char kFlagReadOnly = 2;
constexpr unsigned char kMarkBirthTime = 1;
constexpr unsigned char kMarkGeneration = 2;
constexpr std::size_t kMaxPathBytes = 4096;
// Comes to 22 bytes, the part both layouts share; the marks block below adds 17.
constexpr std::size_t kIdentityBytes = 4 + 1 + 1 + 8 + 8;
constexpr std::size_t kMarksBytes = 1 + 8 + 4 + 4;
constexpr std::uint32_t kMaxNanoseconds = 999'999'999;

// Writes the lowest byte first and drops what does not fit: 0x0102 in 4 bytes becomes 02 01 00 00.
void put_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t get_le(std::string_view in, std::size_t offset, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    // The cast to unsigned char comes first because plain char may be signed, and a byte such as
    // 0xFF would then be negative. The offset is not checked here, so callers must have compared
    // the data's size beforehand.
    value |= std::uint64_t{static_cast<unsigned char>(in[offset + i])} << (8 * i);
  }
  return value;
}

void put_marks(std::string& out, const IdentityMarks& marks) {
  unsigned char present = 0;
  if (marks.birth_time) present |= kMarkBirthTime;
  if (marks.generation) present |= kMarkGeneration;
  out.push_back(static_cast<char>(present));
  const auto birth = marks.birth_time.value_or(IdentityMarks::BirthTime{});
  // Seconds are signed, as a birth time can lie before 1970. The cast keeps the bit pattern, so -1
  // is stored as eight FF bytes and get_marks casts it back to -1.
  put_le(out, static_cast<std::uint64_t>(birth.seconds), 8);
  put_le(out, birth.nanoseconds, 4);
  put_le(out, marks.generation.value_or(0), 4);
}

// Only the one encoding of each set of marks is accepted: no unknown bits, no bytes behind an
// absent mark, and never an empty set (that is written in the first layout).
std::optional<IdentityMarks> get_marks(std::string_view data, std::size_t offset) {
  // The caller must have made sure that all 17 bytes are there. Fields sit at fixed distances from
  // the presence byte: seconds at 1, nanoseconds at 9, generation at 13.
  const auto present = static_cast<unsigned char>(data[offset]);
  if (present == 0 || (present & ~(kMarkBirthTime | kMarkGeneration)) != 0) return std::nullopt;
  const auto seconds = static_cast<std::int64_t>(get_le(data, offset + 1, 8));
  const auto nanoseconds = static_cast<std::uint32_t>(get_le(data, offset + 9, 4));
  const auto generation = static_cast<std::uint32_t>(get_le(data, offset + 13, 4));
  IdentityMarks marks;
  // The bit decides, not the value, so a birth time of exactly zero with its bit set is kept as a
  // real mark.
  if ((present & kMarkBirthTime) != 0) {
    if (nanoseconds > kMaxNanoseconds) return std::nullopt;
    marks.birth_time = IdentityMarks::BirthTime{seconds, nanoseconds};
  } else if (seconds != 0 || nanoseconds != 0) {
    return std::nullopt;
  }
  if ((present & kMarkGeneration) != 0) {
    marks.generation = generation;
  } else if (generation != 0) {
    return std::nullopt;
  }
  return marks;
}

}  // namespace

// Does not check the path. For decode_bookmark to accept the result, it must start with a slash,
// hold no zero byte and be 1 to 4096 bytes long.
std::string encode_bookmark_record(const BookmarkRecord& record) {
  const bool with_marks = !record.marks.empty();
  std::string out(kMagic);
  out.push_back(static_cast<char>(with_marks ? kVersionWithMarks : kVersionWithoutMarks));
  unsigned char flags = 0;
  if (record.security_scoped) flags |= kFlagSecurityScoped;
  if (record.read_only) flags |= kFlagReadOnly;
  out.push_back(static_cast<char>(flags));
  put_le(out, record.device, 8);
  put_le(out, record.inode, 8);
  if (with_marks) put_marks(out, record.marks);
  put_le(out, record.path.size(), 4);
  out += record.path;
  return out;
}

std::optional<DecodedBookmark> decode_bookmark(std::string_view data) {
  if (data.size() < kIdentityBytes || data.substr(0, 4) != kMagic) return std::nullopt;
  const auto version = static_cast<unsigned char>(data[4]);
  if (version != kVersionWithoutMarks && version != kVersionWithMarks) return std::nullopt;
  const auto flags = static_cast<unsigned char>(data[5]);
  // Unknown flag bits are rejected rather than ignored, so a new flag cannot be added without
  // older readers refusing the bookmark.
  if ((flags & ~(kFlagSecurityScoped | kFlagReadOnly)) != 0) return std::nullopt;
  const bool scoped = (flags & kFlagSecurityScoped) != 0;

  DecodedBookmark decoded;
  std::size_t offset = kIdentityBytes;
  if (version == kVersionWithMarks) {
    // Has to precede get_marks, which reads its 17 bytes without a bounds check.
    if (data.size() < offset + kMarksBytes) return std::nullopt;
    auto marks = get_marks(data, offset);
    if (!marks) return std::nullopt;
    decoded.record.marks = *marks;
    offset += kMarksBytes;
  }
  if (data.size() < offset + 4) return std::nullopt;
  const std::uint64_t path_bytes = get_le(data, offset, 4);
  offset += 4;
  // Limits the length before it is used in a sum, and makes sure that path.front() below has a
  // byte to read.
  if (path_bytes == 0 || path_bytes > kMaxPathBytes) return std::nullopt;
  const std::size_t record_bytes = offset + path_bytes;
  // The size must match exactly, so trailing bytes are refused. For the path "/a" without marks
  // that is 22 + 4 + 2 = 28 bytes, or 60 when scoped.
  if (data.size() != record_bytes + (scoped ? kBookmarkMacBytes : 0)) return std::nullopt;
  const std::string_view path = data.substr(offset, path_bytes);
  if (path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;

  decoded.record.path = std::string(path);
  // Device starts at 6, after magic, version and flags, and inode 8 bytes later; the first size
  // check already covers both.
  decoded.record.device = get_le(data, 6, 8);
  decoded.record.inode = get_le(data, 14, 8);
  decoded.record.security_scoped = scoped;
  decoded.record.read_only = (flags & kFlagReadOnly) != 0;
  // Both views point into the caller's data, which must outlive them; the path, by contrast, is a
  // copy.
  decoded.authenticated_part = data.substr(0, record_bytes);
  if (scoped) decoded.mac = data.substr(record_bytes);
  return decoded;
}

}  // namespace quillmar::platform_linux
