// A folder's identity as a bookmark records it: device and inode number, plus the marks the file
// system keeps per inode (birth time through statx, generation through FS_IOC_GETVERSION) where it
// has them. ext4 and others hand a freed inode number to the next new folder at once, so device
// and inode alone can name an unrelated folder; the marks tell the two apart. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/linux/bookmark_data.h"

namespace quillmar::platform_linux {

struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  IdentityMarks marks;
};

// The identity of the folder at `path` (links followed), or nothing when no folder is there.
std::optional<FolderIdentity> folder_identity(const std::string& path);

// The marks of the folder `name` inside the open folder `directory_fd`, not following a link.
IdentityMarks folder_marks_at(int directory_fd, const char* name);

// Whether a folder with `identity` is the one a bookmark recorded: the same device and inode, and
// every recorded mark present and equal. A record without marks matches on device and inode.
bool same_folder(const BookmarkRecord& record, const FolderIdentity& identity);

}  // namespace quillmar::platform_linux
