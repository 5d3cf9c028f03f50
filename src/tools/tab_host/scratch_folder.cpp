#include "tools/tab_host/scratch_folder.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;

fs::path scratch_base() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime != nullptr && runtime[0] == '/' && fs::is_directory(runtime, error)) return runtime;
  return fs::temp_directory_path(error);
}

// Reads until the end of the stream; false on an error other than an interruption.
bool read_to_end(int fd, std::string* text) {
  char buffer[512];
  for (;;) {
    const ssize_t read = ::read(fd, buffer, sizeof buffer);
    if (read > 0) {
      if (text != nullptr) text->append(buffer, static_cast<std::size_t>(read));
      continue;
    }
    if (read < 0 && errno == EINTR) continue;
    return read == 0;
  }
}

// The cleaner makes the folder itself, so there is no moment at which the folder exists and no
// one is bound to remove it. It keeps only its two pipe ends (the caller reads the host's output
// until its end, so it must not hold those streams open), leaves the host's process group (a kill
// of the group must not take it along), hands the folder's path to the host, waits for the end of
// the lifeline and removes the folder.
[[noreturn]] void run_cleaner(const fs::path& base, int lifeline, int path_out) {
  ::setsid();
  ::signal(SIGPIPE, SIG_IGN);  // the host may be gone before it reads the path
  if (::dup2(lifeline, STDIN_FILENO) < 0 || ::dup2(path_out, STDOUT_FILENO) < 0) ::_exit(1);
  ::close_range(STDERR_FILENO, ~0U, 0);
  std::string pattern = (base / "quillmar-tab-host-XXXXXX").string();
  const bool made = ::mkdtemp(pattern.data()) != nullptr;
  if (made) {
    for (std::size_t written = 0; written < pattern.size();) {
      const ssize_t now =
          ::write(STDOUT_FILENO, pattern.data() + written, pattern.size() - written);
      if (now < 0 && errno == EINTR) continue;
      if (now <= 0) break;
      written += static_cast<std::size_t>(now);
    }
  }
  ::close(STDOUT_FILENO);
  read_to_end(STDIN_FILENO, nullptr);
  if (made) {
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
  }
  ::_exit(0);
}

}  // namespace

std::unique_ptr<ScratchFolder> ScratchFolder::create() {
  const fs::path base = scratch_base();
  if (base.empty()) return nullptr;
  int lifeline[2];
  int path_pipe[2];
  if (::pipe2(lifeline, O_CLOEXEC) != 0) return nullptr;
  if (::pipe2(path_pipe, O_CLOEXEC) != 0) {
    ::close(lifeline[0]);
    ::close(lifeline[1]);
    return nullptr;
  }
  const pid_t cleaner = ::fork();
  if (cleaner == 0) run_cleaner(base, lifeline[0], path_pipe[1]);
  ::close(lifeline[0]);
  ::close(path_pipe[1]);
  std::string path;
  const bool told = cleaner > 0 && read_to_end(path_pipe[0], &path) && !path.empty();
  ::close(path_pipe[0]);
  if (cleaner < 0) {
    ::close(lifeline[1]);
    return nullptr;
  }
  auto folder = std::unique_ptr<ScratchFolder>(
      new ScratchFolder(told ? fs::path(path) : fs::path(), lifeline[1], cleaner));
  if (!told) return nullptr;  // no folder to use; the cleaner ends with the lifeline
  return folder;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
  ::close(lifeline_);
  while (::waitpid(cleaner_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace quillmar::tab_host
