#include "platform/linux/bookmark_data.h"

namespace quillmar::platform_linux {
namespace {

constexpr std::string_view kMagic = "QMBK";
constexpr unsigned char kVersion = 1;
constexpr unsigned char kFlagSecurityScoped = 1;
constexpr unsigned char kFlagReadOnly = 2;
constexpr std::size_t kMaxPathBytes = 4096;
constexpr std::size_t kHeaderBytes = 4 + 1 + 1 + 8 + 8 + 4;

void put_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t get_le(std::string_view in, std::size_t offset, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= std::uint64_t{static_cast<unsigned char>(in[offset + i])} << (8 * i);
  }
  return value;
}

}  // namespace

std::string encode_bookmark_record(const BookmarkRecord& record) {
  std::string out(kMagic);
  out.push_back(static_cast<char>(kVersion));
  unsigned char flags = 0;
  if (record.security_scoped) flags |= kFlagSecurityScoped;
  if (record.read_only) flags |= kFlagReadOnly;
  out.push_back(static_cast<char>(flags));
  put_le(out, record.device, 8);
  put_le(out, record.inode, 8);
  put_le(out, record.path.size(), 4);
  out += record.path;
  return out;
}

std::optional<DecodedBookmark> decode_bookmark(std::string_view data) {
  if (data.size() < kHeaderBytes || data.substr(0, 4) != kMagic) return std::nullopt;
  if (static_cast<unsigned char>(data[4]) != kVersion) return std::nullopt;
  const auto flags = static_cast<unsigned char>(data[5]);
  if ((flags & ~(kFlagSecurityScoped | kFlagReadOnly)) != 0) return std::nullopt;
  const bool scoped = (flags & kFlagSecurityScoped) != 0;
  const std::uint64_t path_bytes = get_le(data, 22, 4);
  if (path_bytes == 0 || path_bytes > kMaxPathBytes) return std::nullopt;
  const std::size_t record_bytes = kHeaderBytes + path_bytes;
  if (data.size() != record_bytes + (scoped ? kBookmarkMacBytes : 0)) return std::nullopt;
  const std::string_view path = data.substr(kHeaderBytes, path_bytes);
  if (path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;

  DecodedBookmark decoded;
  decoded.record.path = std::string(path);
  decoded.record.device = get_le(data, 6, 8);
  decoded.record.inode = get_le(data, 14, 8);
  decoded.record.security_scoped = scoped;
  decoded.record.read_only = (flags & kFlagReadOnly) != 0;
  decoded.authenticated_part = data.substr(0, record_bytes);
  if (scoped) decoded.mac = data.substr(record_bytes);
  return decoded;
}

}  // namespace quillmar::platform_linux
