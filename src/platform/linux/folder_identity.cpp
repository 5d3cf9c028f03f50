#include "platform/linux/folder_identity.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/descriptor.h"

namespace quillmar::platform_linux {
namespace {

// Reads the identity of an open folder. Both marks are optional: statx reports a birth time only
// where the file system stores one, and FS_IOC_GETVERSION is answered by ext2/3/4 and few others.
std::optional<FolderIdentity> identity_of_open_folder(int fd) {
  struct stat metadata {};
  if (::fstat(fd, &metadata) != 0 || !S_ISDIR(metadata.st_mode)) return std::nullopt;
  FolderIdentity identity{
      static_cast<std::uint64_t>(metadata.st_dev), static_cast<std::uint64_t>(metadata.st_ino), {}};
  struct statx birth {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &birth) == 0 &&
      (birth.stx_mask & STATX_BTIME) != 0) {
    identity.marks.birth_time =
        IdentityMarks::BirthTime{birth.stx_btime.tv_sec, birth.stx_btime.tv_nsec};
  }
  // The kernel writes an int whatever the ioctl number's declared size says.
  int generation = 0;
  if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0) {
    identity.marks.generation = static_cast<std::uint32_t>(generation);
  }
  return identity;
}

}  // namespace

std::optional<FolderIdentity> folder_identity(const std::string& path) {
  const Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) return identity_of_open_folder(folder.get());
  // A folder that can be entered but not listed still has an identity, only no marks.
  struct stat metadata {};
  if (::stat(path.c_str(), &metadata) != 0 || !S_ISDIR(metadata.st_mode)) return std::nullopt;
  return FolderIdentity{
      static_cast<std::uint64_t>(metadata.st_dev), static_cast<std::uint64_t>(metadata.st_ino), {}};
}

IdentityMarks folder_marks_at(int directory_fd, const char* name) {
  const Descriptor folder(
      ::openat(directory_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.get() < 0) return {};
  const auto identity = identity_of_open_folder(folder.get());
  return identity ? identity->marks : IdentityMarks{};
}

bool same_folder(const BookmarkRecord& record, const FolderIdentity& identity) {
  if (record.device != identity.device || record.inode != identity.inode) return false;
  if (record.marks.birth_time && record.marks.birth_time != identity.marks.birth_time) {
    return false;
  }
  if (record.marks.generation && record.marks.generation != identity.marks.generation) {
    return false;
  }
  return true;
}

}  // namespace quillmar::platform_linux
