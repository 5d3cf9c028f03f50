// ScratchFolder: a private folder (mode 0700) for copies of a browser's databases, which are
// private data, removed however the host ends. A small cleaner process forked for it makes the
// folder, waits for the host's end (the end of a pipe only the host holds) and removes it, so a
// host killed at any moment leaves nothing behind; the host removes it itself when the object
// goes. The folder lives under
// XDG_RUNTIME_DIR when there is one (memory, the user's own, emptied at logout), else in the
// temporary folder. For a single-threaded program: it forks.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>

namespace quillmar::tab_host {

class ScratchFolder {
 public:
  // Nothing when no folder could be made or no cleaner started (then nothing is left behind).
  static std::unique_ptr<ScratchFolder> create();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  ScratchFolder(std::filesystem::path path, int lifeline, pid_t cleaner)
      : path_(std::move(path)), lifeline_(lifeline), cleaner_(cleaner) {}

  std::filesystem::path path_;
  int lifeline_;  // the pipe's write end; its closing tells the cleaner the host has ended
  pid_t cleaner_;
};

}  // namespace quillmar::tab_host
