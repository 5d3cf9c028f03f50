// The byte layout of Linux folder bookmarks: the folder's path, device and inode when the bookmark
// was made, and its flags; a security-scoped bookmark ends in an HMAC-SHA256 of everything before
// it. Decoding is strict: any byte out of place makes the data invalid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::platform_linux {

struct BookmarkRecord {
  std::string path;  // absolute
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool security_scoped = false;
  bool read_only = false;
};

inline constexpr std::size_t kBookmarkMacBytes = 32;

// The record's bytes, without the authentication code that a scoped bookmark appends.
std::string encode_bookmark_record(const BookmarkRecord& record);

struct DecodedBookmark {
  BookmarkRecord record;
  std::string_view authenticated_part;  // the bytes the code covers (views the decoded data)
  std::string_view mac;                 // empty unless security_scoped
};

std::optional<DecodedBookmark> decode_bookmark(std::string_view data);

}  // namespace quillmar::platform_linux
