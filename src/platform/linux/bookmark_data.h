// The byte layout of Linux folder bookmarks: the folder's path, device and inode when the bookmark
// was made, the marks that tell a reused inode number apart (birth time, generation), and its
// flags; a security-scoped bookmark ends in an HMAC-SHA256 of everything before it. Decoding is
// strict: any byte out of place makes the data invalid. Records without marks keep the first
// layout, so bookmarks made before marks existed, or on file systems without them, read the same
// everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::platform_linux {

// What a file system records once per inode and never changes: two folders that share a device
// and an inode number but differ here are different folders (the number was reused).
struct IdentityMarks {
  struct BirthTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
    bool operator==(const BirthTime&) const = default;
  };
  std::optional<BirthTime> birth_time;
  std::optional<std::uint32_t> generation;

  bool empty() const { return !birth_time && !generation; }
  bool operator==(const IdentityMarks&) const = default;
};

struct BookmarkRecord {
  std::string path;  // absolute
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  IdentityMarks marks;  // empty for bookmarks made before marks were recorded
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
