// Reading a whole file or stream with a ceiling on what is held. Everything the program reads from
// outside (browser sessions and settings, documents and arguments handed to the command line) goes
// through here, so that a link to a device, a pipe that never ends or a file that grows cannot make
// it hold more than the caller's limit. Files are read only when they are regular files, checked on
// the open descriptor. Blocking; any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

namespace quillmar::bounded_read {

enum class Failure {
  kCannotOpen,       // the open failed; `error_number` says why
  kNotARegularFile,  // a folder, a device, a pipe or a socket
  kTooLarge,         // more than the limit
  kReadFailed,       // a read failed; `error_number` says why
};

struct ReadError {
  Failure failure;
  int error_number = 0;
};

// The bytes read, or why there are none.
using ReadOutcome = std::variant<std::string, ReadError>;

// The whole regular file at `path` (links followed), when it holds at most `limit` bytes. Never
// blocks on a FIFO: the open does not wait for a writer, and the type is checked before reading.
[[nodiscard]] ReadOutcome read_regular_file(const std::filesystem::path& path, std::size_t limit);

// How many bytes were read into the caller's buffer, or why there are none.
using ReadIntoOutcome = std::variant<std::size_t, ReadError>;

// As read_regular_file with a limit of buffer.size() - 1 bytes, read into `buffer` rather than a
// string of its own: for a caller that allocates the memory in its own way (left uninitialised,
// or in huge pages).
[[nodiscard]] ReadIntoOutcome read_regular_file_into(const std::filesystem::path& path,
                                                     std::span<char> buffer);

// Everything an open descriptor gives up to its end, when that is at most `limit` bytes. Stops
// reading at limit + 1 bytes.
[[nodiscard]] ReadOutcome read_to_end(int descriptor, std::size_t limit);

// The operating system's description of a failure, for messages ("No such file or directory",
// "Is a directory", "File too large").
std::string describe(const ReadError& error);

}  // namespace quillmar::bounded_read
