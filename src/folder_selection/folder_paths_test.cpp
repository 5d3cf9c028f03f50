/*
 * Table tests for expanding a typed path, naming a folder and checking that a folder can be
 * opened. The two `outcome` overloads flatten a Result or a Status into one string, so a table can
 * hold successes and messages in the same column. The expansion tests control HOME through
 * ScopedEnvironment, while the access tests build real entries in a temporary folder. The
 * permission test goes through a helper that forks when the tests run as root, because root would
 * pass checks that are meant to fail.
 */
#include "folder_selection/folder_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "folder_selection/testing/scoped_environment.h"
#include "support/testing/temp_folder.h"

namespace quillmar::folder_selection {
namespace {

using testing::ScopedEnvironment;

constexpr char kInvalid[] = "Invalid folder path. Choose the folder again.";
constexpr char kNotAbsolute[] = "Choose an absolute folder location.";

// The "ok " prefix keeps a success apart from a failure: a returned path can never compare equal
// to a bare message.
std::string outcome(const Result<std::string>& result) {
  return result.ok() ? "ok " + result.value() : result.error();
}

TEST(ExpandedPathTest, FollowsTheRules) {
  ScopedEnvironment environment;
  environment.set("HOME", "/Users/user");
  // One slash plus 4095 letters makes 4096 bytes, the longest path accepted; the case that appends
  // "b" reaches 4097 and is refused.
  const std::string long_path = "/" + std::string(4095, 'a');
  struct Case {
    const char* description;
    std::string text;
    std::string expected;
  } cases[] = {
      {"home prefix", "~/Documents", "ok /Users/user/Documents"},
      {"absolute path unchanged", "/Users/user/./x", "ok /Users/user/./x"},
      {"dotted names are not parent components", "/Users/user/..hidden/.../..x",
       "ok /Users/user/..hidden/.../..x"},
      {"lone tilde", "~", kNotAbsolute},
      {"tilde and user name", "~other/Documents", kNotAbsolute},
      {"relative path", "Documents", kNotAbsolute},
      {"leading blank is kept", " /Users/user", kNotAbsolute},
      {"parent component", "/Users/user/../other", kInvalid},
      {"lone parent", "..", kInvalid},
      {"4096 bytes", long_path, "ok " + long_path},
      {"4097 bytes", long_path + "b", kInvalid},
      {"empty", "", kInvalid},
      {"blanks only", " \t\u3000", kInvalid},
      {"tab", "/Users/a\tb", kInvalid},
      {"line feed", "/Users/a\nb", kInvalid},
      {"U+0085", "/Users/a\u0085b", kInvalid},
      {"DEL", "/Users/a\x7f", kInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome(expanded_path(c.text)), c.expected);
  }
}

TEST(ExpandedPathTest, ReadsHomeOnlyForTheTildePrefix) {
  ScopedEnvironment environment;
  environment.unset("HOME");
  EXPECT_EQ(outcome(expanded_path("~/Documents")), "Home folder unavailable");
  EXPECT_EQ(outcome(expanded_path("/Users/user")), "ok /Users/user");
  // An empty HOME is not treated like an unset one: the expansion goes ahead, and its result is
  // then refused because it is not absolute.
  environment.set("HOME", "");
  EXPECT_EQ(outcome(expanded_path("~/Documents")), kNotAbsolute);
  // A trailing slash in HOME must not produce a double slash in the expanded path.
  environment.set("HOME", "/Users/user/");
  EXPECT_EQ(outcome(expanded_path("~/Documents")), "ok /Users/user/Documents");
}

// Trailing slashes and a final "." are skipped, so "/Volumes/Data//" gives "Data". Where no usable
// component is left, as in "/" or "/Users/..", the whole input comes back as the name.
TEST(FolderNameTest, TakesTheLastComponent) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/Users/user/Projects/", "Projects"},
      {"/Users/user/Projects", "Projects"},
      {"/Volumes/Data//", "Data"},
      {"/Volumes/Data/.", "Data"},
      {"/", "/"},
      {"///", "///"},
      {"/Users/..", "/Users/.."},
      {"", ""},
      {"Relative", "Relative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folder_name(c.path), c.expected);
  }
}

std::string outcome(const Status& status) { return status.ok() ? "ok" : status.error(); }

TEST(AccessibleTest, AnswersForEachKindOfEntry) {
  quillmar::testing::TempFolder temp;
  std::filesystem::create_directory(temp / "folder");
  std::filesystem::create_directory_symlink(temp / "folder", temp / "link");
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before any check looks at it.
  std::ofstream(temp / "file") << "x";
  struct Case {
    const char* description;
    std::string path;
    std::string expected;
  } cases[] = {
      {"folder", (temp / "folder").string(), "ok"},
      {"symbolic link to a folder", (temp / "link").string(), "ok"},
      {"regular file", (temp / "file").string(),
       "This location is not a folder. Choose a folder again."},
      {"missing", (temp / "missing").string(),
       "Folder is missing. Choose it again or remove it from this workspace."},
      {"through a regular file", (temp / "file" / "x").string(),
       "Folder is unavailable: Not a directory (os error 20)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome(accessible(c.path)), c.expected);
  }
}

// Runs `accessible` as an unprivileged user: root may list any folder, so as root the check runs
// in a child that drops to nobody first.
std::string accessible_without_privileges(const std::string& path) {
  if (geteuid() != 0) return outcome(accessible(path));
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    // Each side closes the pipe end it does not use; the child only writes.
    close(fds[0]);
    std::string answer = "could not drop privileges";
    // The group has to go first: once the user id is dropped, the process may no longer change its
    // group.
    if (setgid(65534) == 0 && setuid(65534) == 0) answer = outcome(accessible(path));
    (void)!write(fds[1], answer.data(), answer.size());
    // `_exit` ends the child at once, without exit handlers, static destructors or a second flush
    // of output buffers inherited from the test process.
    _exit(0);
  }
  // While the parent still held a write end, the read loop below would never see end of file.
  close(fds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  close(fds[0]);
  // Reaps the child so that it does not linger as a zombie.
  waitpid(child, nullptr, 0);
  return answer;
}

TEST(AccessibleTest, RefusesFoldersThatCannotBeListedOrReached) {
  quillmar::testing::TempFolder temp;
  // Others get search permission on the temporary folder, so the user the child switches to can
  // reach the entries inside. Without it, the checks could fail at this folder instead of at the
  // one under test.
  ASSERT_EQ(chmod(temp.path().c_str(), 0711), 0);
  const auto unlistable = temp / "unlistable";
  const auto closed = temp / "closed";
  std::filesystem::create_directories(closed / "inner");
  std::filesystem::create_directory(unlistable);
  ASSERT_EQ(chmod(unlistable.c_str(), 0311), 0);  // search but no read permission
  // Done after `inner` exists, since mode 0 also stops an ordinary owner from creating anything
  // inside. The loss of search permission on the parent makes `inner` unreachable, which has a
  // different message from a folder that is reachable but not listable.
  ASSERT_EQ(chmod(closed.c_str(), 0), 0);
  EXPECT_EQ(accessible_without_privileges(unlistable.string()),
            "Folder cannot be accessed. Choose it again to grant access.");
  EXPECT_EQ(accessible_without_privileges((closed / "inner").string()),
            "Folder access is unavailable. Choose it again to grant access.");
  // Gives the owner access again, so that `inner` can be removed when the temporary folder is
  // cleaned up.
  chmod(closed.c_str(), 0700);
}

}  // namespace
}  // namespace quillmar::folder_selection
