/*
 * Checks that the bounded readers return the whole content when it fits the limit and a typed
 * failure when it does not. The first test fills one folder with files, links and a FIFO, then
 * sends each path through both the string-returning reader and the caller-buffer reader and
 * expects the same verdict. The other two tests call read_to_end on bare descriptors: one stream
 * has no end, the other ends when a writer thread closes the pipe.
 */
#include "support/bounded_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "support/testing/temp_folder.h"

namespace quillmar::bounded_read {
namespace {

void write(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a reader opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BoundedReadTest, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse) {
  testing::TempFolder folder;
  write(folder / "ten", "0123456789");
  write(folder / "empty", "");
  std::filesystem::create_directory(folder / "folder");
  std::filesystem::create_symlink("/dev/zero", folder / "zero-link");
  std::filesystem::create_symlink(folder / "ten", folder / "file-link");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

  struct Case {
    const char* description;
    std::filesystem::path path;
    std::size_t limit;
    // The alternative held here picks the branch in the loop: text means success, a Failure means
    // refusal.
    std::variant<std::string, Failure> expected;
  };
  const Case cases[] = {
      {"a file of exactly the limit", folder / "ten", 10, std::string("0123456789")},
      {"one byte over the limit", folder / "ten", 9, Failure::kTooLarge},
      {"an empty file", folder / "empty", 10, std::string()},
      {"a link to a regular file is followed", folder / "file-link", 10, std::string("0123456789")},
      {"a folder", folder / "folder", 10, Failure::kNotARegularFile},
      {"a link to /dev/zero", folder / "zero-link", 1 << 20, Failure::kNotARegularFile},
      {"a FIFO without a writer, without waiting", folder / "fifo", 10, Failure::kNotARegularFile},
      {"a missing file", folder / "missing", 10, Failure::kCannotOpen},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.description);
    const auto outcome = read_regular_file(test.path, test.limit);
    // The same file read into a buffer of limit + 1 bytes, which must come out the same.
    std::string buffer(test.limit + 1, '#');
    // With limit 9 the buffer has 10 bytes and the ten-byte file fills it completely, yet
    // kTooLarge is expected: a full buffer counts as over the limit.
    const auto into = read_regular_file_into(test.path, buffer);
    if (const auto* expected = std::get_if<std::string>(&test.expected)) {
      ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
      EXPECT_EQ(std::get<std::string>(outcome), *expected);
      ASSERT_TRUE(std::holds_alternative<std::size_t>(into));
      // Bytes past the returned count are still filler, so they are left out of the comparison.
      EXPECT_EQ(buffer.substr(0, std::get<std::size_t>(into)), *expected);
    } else {
      ASSERT_TRUE(std::holds_alternative<ReadError>(outcome));
      EXPECT_EQ(std::get<ReadError>(outcome).failure, std::get<Failure>(test.expected));
      ASSERT_TRUE(std::holds_alternative<ReadError>(into));
      EXPECT_EQ(std::get<ReadError>(into).failure, std::get<Failure>(test.expected));
    }
  }
  EXPECT_EQ(describe(std::get<ReadError>(read_regular_file(folder / "folder", 10))),
            "it is a folder");
}

TEST(BoundedReadTest, StopsReadingAnEndlessStreamAtTheLimit) {
  const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zero, 0);
  // /dev/zero never reports an end, so returning at all depends on the limit of 1,048,576 bytes.
  const auto outcome = read_to_end(zero, 1 << 20);
  ::close(zero);
  ASSERT_TRUE(std::holds_alternative<ReadError>(outcome));
  EXPECT_EQ(std::get<ReadError>(outcome).failure, Failure::kTooLarge);
}

TEST(BoundedReadTest, ReadsAPipeToItsEndWhenItFits) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Writing needs its own thread: 100,000 bytes exceed the usual pipe capacity, so a write before
  // the read would block.
  std::thread writer([write_end = ends[1]] {
    const std::string text(100'000, 'x');
    std::size_t written = 0;
    // A pipe may accept part of a write, so the loop resumes after the bytes already taken.
    while (written < text.size()) {
      const ssize_t count = ::write(write_end, text.data() + written, text.size() - written);
      if (count <= 0) break;
      written += static_cast<std::size_t>(count);
    }
    ::close(write_end);
  });
  const auto outcome = read_to_end(ends[0], 100'000);
  writer.join();
  ::close(ends[0]);
  ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
  EXPECT_EQ(std::get<std::string>(outcome).size(), 100'000u);
}

}  // namespace
}  // namespace quillmar::bounded_read
