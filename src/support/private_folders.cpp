#include "support/private_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quillmar {

Status create_private_folders(const std::filesystem::path& folder) {
  std::filesystem::path path;
  for (const auto& part : folder.lexically_normal()) {
    path /= part;
    if (part.empty()) continue;  // the trailing "" of "a/b/"
    // mkdir applies the umask, which can only take rights away from 0700.
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) continue;
    const int error = errno;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    return Error{"Could not create " + path.string() + ": " + std::strerror(error)};
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return Error{"Could not create " + folder.string() + ": " + std::strerror(ENOTDIR)};
  }
  return {};
}

}  // namespace quillmar
