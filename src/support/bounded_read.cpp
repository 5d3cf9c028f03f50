#include "support/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/descriptor.h"

namespace quillmar::bounded_read {
namespace {

// Reads into `bytes`, sized for what the file is expected to hold, growing it up to limit + 1
// bytes (one more shows that there is more).
ReadOutcome read_file_from(int fd, std::string bytes, std::size_t limit) {
  std::size_t filled = 0;
  const std::size_t ceiling = limit + 1;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() == ceiling) break;
      bytes.resize(std::min(ceiling, std::max<std::size_t>(bytes.size() * 2, 65536)));
    }
    const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count < 0) {
      if (errno == EINTR) continue;
      return ReadError{Failure::kReadFailed, errno};
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  if (filled > limit) return ReadError{Failure::kTooLarge, EFBIG};
  bytes.resize(filled);
  return bytes;
}

}  // namespace

ReadOutcome read_regular_file(const std::filesystem::path& path, std::size_t limit) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return ReadError{Failure::kCannotOpen, errno};
  struct stat info;
  if (::fstat(file.get(), &info) != 0) return ReadError{Failure::kReadFailed, errno};
  if (S_ISDIR(info.st_mode)) return ReadError{Failure::kNotARegularFile, EISDIR};
  if (!S_ISREG(info.st_mode)) return ReadError{Failure::kNotARegularFile, EINVAL};
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    return ReadError{Failure::kTooLarge, EFBIG};
  }
  // Sized once from the file's size (plus the byte that would show growth); a file that grows
  // while it is read still stops at the limit.
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit) + 1, '\0');
  return read_file_from(file.get(), std::move(bytes), limit);
}

ReadOutcome read_to_end(int descriptor, std::size_t limit) {
  // Appended chunk by chunk: a stream's size is not known, and growing by resizing would first
  // write zeros over all that is reserved.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const std::size_t room = limit + 1 - bytes.size();
    const ssize_t count = ::read(descriptor, buffer, std::min(room, sizeof buffer));
    if (count < 0) {
      if (errno == EINTR) continue;
      return ReadError{Failure::kReadFailed, errno};
    }
    if (count == 0) break;
    const std::size_t needed = bytes.size() + static_cast<std::size_t>(count);
    if (needed > bytes.capacity()) {  // doubling, but never past what the limit can use
      const std::size_t doubled = std::max(needed, 2 * bytes.capacity());
      bytes.reserve(doubled >= limit ? limit + 1 : doubled);
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > limit) return ReadError{Failure::kTooLarge, EFBIG};
  }
  return bytes;
}

std::string describe(const ReadError& error) {
  switch (error.failure) {
    case Failure::kNotARegularFile:
      return error.error_number == EISDIR ? "it is a folder" : "it is not a regular file";
    case Failure::kTooLarge:
      return "it is too large";
    case Failure::kCannotOpen:
    case Failure::kReadFailed:
      break;
  }
  return std::strerror(error.error_number);
}

}  // namespace quillmar::bounded_read
