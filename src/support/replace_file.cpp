#include "support/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "support/process.h"

namespace quillmar {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed while resolving one path.
constexpr int kMaxLinks = 40;
// A name collision among random names means someone is guessing them: give up after a few.
constexpr int kMaxNameAttempts = 16;

Error system_error(int code) { return Error{std::strerror(code)}; }

// The file a write to `target` lands in: `target` itself, or the end of its chain of links.
Result<fs::path> resolve_links(fs::path target) {
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::error_code error;
    const auto destination = fs::read_symlink(target, error);
    if (error) return Error{error.message()};
    target = destination.is_absolute() ? destination : target.parent_path() / destination;
  }
  return system_error(ELOOP);
}

// A name no one else is likely to pick: ".NAME.XXXXXXXXXXXXXXXX" in the target's folder.
Result<fs::path> random_sibling(const fs::path& target) {
  unsigned char bytes[8];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    return system_error(errno);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = "." + target.filename().string() + ".";
  for (const unsigned char byte : bytes) {
    name += kDigits[byte >> 4];
    name += kDigits[byte & 0xf];
  }
  return target.parent_path() / name;
}

Status write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return system_error(errno);
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// The rename is only durable once the folder's entry is on disk; a folder that cannot be synced
// (some file systems refuse) leaves the file in place all the same, so that is not a failure.
void sync_folder(const fs::path& folder) {
  const process::Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) (void)::fsync(fd.get());
}

}  // namespace

Status replace_file(const fs::path& given, std::string_view content, mode_t new_file_mode) {
  auto target = resolve_links(given.has_parent_path() ? given : fs::path(".") / given);
  if (!target.ok()) return target.take_error();

  std::optional<mode_t> kept_mode;
  struct stat existing {};
  if (::stat(target->c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return Error{"it is not a regular file"};
    kept_mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    return system_error(errno);
  }

  fs::path partial;
  int fd = -1;
  for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
    auto name = random_sibling(*target);
    if (!name.ok()) return name.take_error();
    partial = std::move(*name);
    fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                new_file_mode);
    if (fd < 0 && errno != EEXIST) return system_error(errno);
  }
  if (fd < 0) return system_error(EEXIST);

  // From here every path closes the descriptor and, on failure, removes the partial file.
  Status written = write_all(fd, content);
  if (written.ok() && kept_mode && ::fchmod(fd, *kept_mode) != 0) written = system_error(errno);
  if (written.ok() && ::fsync(fd) != 0) written = system_error(errno);
  // Some file systems (NFS) report a failed write-back only when the file is closed.
  if (::close(fd) != 0 && written.ok()) written = system_error(errno);
  if (written.ok() && ::rename(partial.c_str(), target->c_str()) != 0) {
    written = system_error(errno);
  }
  if (!written.ok()) {
    ::unlink(partial.c_str());
    return written;
  }
  sync_folder(target->parent_path());
  return {};
}

}  // namespace quillmar
