#include "support/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quillmar::bounded_read {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads into `bytes` from `filled` on, growing it up to limit + 1 bytes.
ReadOutcome read_from(int fd, std::string bytes, std::size_t limit) {
  std::size_t filled = 0;
  const std::size_t ceiling = limit + 1;  // one byte more shows that there is more
  if (bytes.empty()) bytes.resize(std::min<std::size_t>(ceiling, 65536));
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() == ceiling) break;
      bytes.resize(std::min(ceiling, bytes.size() * 2));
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
  return read_from(file.get(), std::move(bytes), limit);
}

ReadOutcome read_to_end(int descriptor, std::size_t limit) {
  return read_from(descriptor, std::string(), limit);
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
