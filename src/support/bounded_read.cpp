#include "support/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "support/descriptor.h"

namespace quillmar::bounded_read {
namespace {

// Reads into `buffer` from `filled` on, until it is full or the file ends: how many bytes it holds.
ReadIntoOutcome fill(int fd, std::span<char> buffer, std::size_t filled) {
  while (filled < buffer.size()) {
    const ssize_t count = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (count < 0) {
      if (errno == EINTR) continue;
      return ReadError{Failure::kReadFailed, errno};
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

// Reads into `bytes`, sized for what the file is expected to hold, growing it up to limit + 1
// bytes (one more shows that there is more).
ReadOutcome read_file_from(int fd, std::string bytes, std::size_t limit) {
  std::size_t filled = 0;
  const std::size_t ceiling = limit + 1;
  for (;;) {
    const ReadIntoOutcome read = fill(fd, bytes, filled);
    if (const auto* failed = std::get_if<ReadError>(&read)) return *failed;
    filled = std::get<std::size_t>(read);
    if (filled < bytes.size() || bytes.size() == ceiling) break;  // the end, or the limit passed
    bytes.resize(std::min(ceiling, std::max<std::size_t>(bytes.size() * 2, 65536)));
  }
  if (filled > limit) return ReadError{Failure::kTooLarge, EFBIG};
  bytes.resize(filled);
  return bytes;
}

struct OpenFile {
  Descriptor descriptor;
  std::size_t size = 0;  // when opened
};

// The regular file at `path` (links followed), open for reading, when it holds at most `limit`
// bytes.
std::variant<OpenFile, ReadError> open_regular_file(const std::filesystem::path& path,
                                                    std::size_t limit) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return ReadError{Failure::kCannotOpen, errno};
  struct stat info;
  if (::fstat(file.get(), &info) != 0) return ReadError{Failure::kReadFailed, errno};
  if (S_ISDIR(info.st_mode)) return ReadError{Failure::kNotARegularFile, EISDIR};
  if (!S_ISREG(info.st_mode)) return ReadError{Failure::kNotARegularFile, EINVAL};
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    return ReadError{Failure::kTooLarge, EFBIG};
  }
  return OpenFile{std::move(file), static_cast<std::size_t>(info.st_size)};
}

}  // namespace

ReadOutcome read_regular_file(const std::filesystem::path& path, std::size_t limit) {
  auto opened = open_regular_file(path, limit);
  if (const auto* failed = std::get_if<ReadError>(&opened)) return *failed;
  const OpenFile& file = std::get<OpenFile>(opened);
  // Sized once from the file's size (plus the byte that would show growth); a file that grows
  // while it is read still stops at the limit.
  return read_file_from(file.descriptor.get(), std::string(std::min(file.size, limit) + 1, '\0'),
                        limit);
}

ReadIntoOutcome read_regular_file_into(const std::filesystem::path& path, std::span<char> buffer) {
  if (buffer.empty()) return ReadError{Failure::kTooLarge, EFBIG};
  const std::size_t limit = buffer.size() - 1;
  auto opened = open_regular_file(path, limit);
  if (const auto* failed = std::get_if<ReadError>(&opened)) return *failed;
  ReadIntoOutcome read = fill(std::get<OpenFile>(opened).descriptor.get(), buffer, 0);
  if (const auto* filled = std::get_if<std::size_t>(&read); filled != nullptr && *filled > limit) {
    return ReadError{Failure::kTooLarge, EFBIG};
  }
  return read;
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
