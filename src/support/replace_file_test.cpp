/*
 * Replaces files in a real temporary folder and looks at the content, mode bits, links and names
 * found there afterwards. The list of names matters because a partial file sits beside its target
 * under a random name, which a test could not look up directly. Umask, signal handling and the
 * file size limit belong to the whole process, so a test that changes one puts it back right after
 * the calls it affects.
 */
#include "support/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/testing/temp_folder.h"

namespace quillmar {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller's next step.
void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

mode_t mode_of(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

// Hidden names are included, so a leftover `.library.json.` with its random digits would show. The
// set also gives a fixed order, which directory iteration does not.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(ReplaceFileTest, CreatesANewFileWithTheRequestedModeAndNothingBesideIt) {
  const testing::TempFolder folder;
  // With 022 masked out, 0600 stays 0600 and 0666 becomes 0644, so the second file is the one that
  // shows the umask at work.
  const auto old_mask = ::umask(022);
  ASSERT_TRUE(replace_file(folder / "library.json", "new", 0600).ok());
  ASSERT_TRUE(replace_file(folder / "entry.desktop", "entry", 0666).ok());
  ::umask(old_mask);
  EXPECT_EQ(read(folder / "library.json"), "new");
  EXPECT_EQ(mode_of(folder / "library.json"), 0600u);
  EXPECT_EQ(mode_of(folder / "entry.desktop"), 0644u) << "the umask applies to new files";
  EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"entry.desktop", "library.json"}));
}

TEST(ReplaceFileTest, KeepsTheModeOfTheFileItReplaces) {
  const testing::TempFolder folder;
  // Each mode differs from the 0644 passed below, so a replacement that took the requested mode
  // would be noticed.
  for (const mode_t mode : {0600u, 0640u, 0604u}) {
    SCOPED_TRACE(mode);
    const auto file = folder / "kept";
    write(file, "old");
    fs::permissions(file, static_cast<fs::perms>(mode), fs::perm_options::replace);
    ASSERT_TRUE(replace_file(file, "new", 0644).ok());
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(mode_of(file), mode);
  }
}

TEST(ReplaceFileTest, ALinkPlantedBesideTheTargetRedirectsNothing) {
  const testing::TempFolder folder;
  write(folder / "victim", "precious");
  // The names a fixed-name writer would have used.
  fs::create_symlink(folder / "victim", folder / "library.json.partial");
  fs::create_symlink(folder / "victim", folder / ".library.json.partial");
  ASSERT_TRUE(replace_file(folder / "library.json", "export", 0600).ok());
  EXPECT_EQ(read(folder / "victim"), "precious");
  EXPECT_EQ(read(folder / "library.json"), "export");
  EXPECT_TRUE(fs::is_symlink(folder / "library.json.partial"));
  // The victim, the two links and the new file.
  EXPECT_EQ(names_in(folder.path()).size(), 4u);
}

TEST(ReplaceFileTest, WritesThroughALinkedTargetAndKeepsTheLink) {
  const testing::TempFolder folder;
  fs::create_directory(folder / "dotfiles");
  write(folder / "dotfiles/library.json", "old");
  fs::permissions(folder / "dotfiles/library.json", fs::perms(0600), fs::perm_options::replace);
  // A relative link, and a link to that link.
  fs::create_symlink("dotfiles/library.json", folder / "link");
  fs::create_symlink(folder / "link", folder / "link-to-link");
  // The path leads from `link-to-link` to `link` and on to `dotfiles/library.json`, the relative
  // step being joined to the folder that holds `link`. The partial file is then made in
  // `dotfiles`, so the rename stays within one folder.
  ASSERT_TRUE(replace_file(folder / "link-to-link", "new", 0644).ok());
  EXPECT_TRUE(fs::is_symlink(folder / "link-to-link"));
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(read(folder / "dotfiles/library.json"), "new");
  EXPECT_EQ(mode_of(folder / "dotfiles/library.json"), 0600u);
  EXPECT_EQ(names_in(folder / "dotfiles"), std::set<std::string>{"library.json"});
}

TEST(ReplaceFileTest, RefusesWhatCannotBeReplacedWithoutLeavingAnything) {
  const testing::TempFolder folder;
  fs::create_directory(folder / "a-folder");
  fs::create_symlink("loop", folder / "loop");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  // The FIFO is recognised by `stat` before anything opens it, so nothing blocks waiting for a
  // reader. A missing folder first looks like a new file, and the error comes from creating the
  // partial file. The looping link is followed until the limit on links is passed, which gives
  // ELOOP.
  struct Case {
    const char* description;
    fs::path target;
    std::string message;
  } cases[] = {
      {"a folder", folder / "a-folder", "it is not a regular file"},
      {"a FIFO", folder / "pipe", "it is not a regular file"},
      {"a missing folder", folder / "missing/file", "No such file or directory"},
      {"a link to itself", folder / "loop", "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto replaced = replace_file(c.target, "text", 0600);
    ASSERT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.error(), c.message);
  }
  EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"a-folder", "loop", "pipe"}));
}

TEST(ReplaceFileTest, AFailedWriteLeavesTheTargetAndNoPartialFile) {
  const testing::TempFolder folder;
  write(folder / "library.json", "old");
  // A file size limit fails the write as a full disk would, for root as well.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  // Only the soft limit is lowered, so it can be raised again without privilege. Of the 22 bytes
  // the first write stores 4, and the next one fails with EFBIG; with SIGXFSZ at its default, that
  // write would end the test process instead.
  limit.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto replaced = replace_file(folder / "library.json", "longer than four bytes", 0600);
  // Restored before the result is checked, because the limit would also cut off test output that
  // goes to a file.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  ::signal(SIGXFSZ, old_handler);
  ASSERT_FALSE(replaced.ok());
  EXPECT_EQ(replaced.error(), "File too large");
  EXPECT_EQ(read(folder / "library.json"), "old");
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"library.json"});
}

}  // namespace
}  // namespace quillmar
