#include "browser_tabs/firefox_tabs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

#include "browser_tabs/firefox_places.h"
#include "browser_tabs/huge_pages.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/selected_root.h"
#include "browser_tabs/session_read.h"
#include "support/bounded_read.h"
#include "support/process.h"
#include "support/unique_handle.h"

namespace quillmar::browser_tabs::firefox_tabs {
namespace {

const std::filesystem::path kSessionFile = "sessionstore-backups/recovery.jsonlz4";

bool is_session_file(const std::filesystem::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

using Directory = UniqueHandle<DIR, ::closedir>;

bool is_directory(const std::filesystem::path& parent, const dirent& entry, bool& failed) {
  failed = false;
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat info;
  if (::lstat((parent / entry.d_name).c_str(), &info) != 0) {
    failed = true;
    return false;
  }
  return S_ISDIR(info.st_mode);
}

}  // namespace

RunningCheck default_running_check() {
  return {"/usr/bin/pgrep", firefox_places::process_pattern()};
}

std::vector<std::filesystem::path> profile_roots(const std::filesystem::path& home) {
  return firefox_places::profile_roots(home);
}

std::filesystem::path default_profile_root(const std::filesystem::path& home) {
  const auto roots = profile_roots(home);
  for (const auto& root : roots) {
    struct stat info;
    if (::stat(root.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return root;
  }
  return roots.front();
}

Result<TabResult> read(const RunningCheck& check) {
  constexpr char kCannotCheck[] = "Cannot check whether Firefox is running.";
  // Only this user's Firefox holds this user's session; another user's says nothing of it.
  auto ran = process::run(check.pgrep_program,
                          {"-x", "-u", std::to_string(::geteuid()), check.process_pattern});
  if (!ran.ok() || ran->status.signaled) return Error{kCannotCheck};
  if (ran->status.code == 1) return not_running();
  if (ran->status.code != 0) return Error{kCannotCheck};

  const char* home = std::getenv("HOME");
  if (home == nullptr) return Error{"Cannot find the Firefox profile directory."};
  auto chosen = selected_root::load();
  if (!chosen.ok()) return chosen.take_error();
  return read_profiles(chosen->value_or(default_profile_root(home)));
}

Result<TabResult> read_profiles(const std::filesystem::path& root) {
  if (is_session_file(root / kSessionFile)) return read_session(root / kSessionFile);

  const Directory directory(::opendir(root.c_str()));
  if (!directory) return Error{access_error(errno)};
  std::optional<std::pair<timespec, std::filesystem::path>> newest;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0) return Error{"A Firefox profile could not be read."};
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool failed = false;
    if (!is_directory(root, *entry, failed)) {
      if (failed) return Error{"A Firefox profile could not be read."};
      continue;
    }
    const auto session = root / name / kSessionFile;
    struct stat info;
    if (::stat(session.c_str(), &info) != 0) {
      if (errno == ENOENT) continue;
      return Error{"Firefox session access was denied. Check file permissions, then retry."};
    }
    if (!S_ISREG(info.st_mode)) continue;
    const timespec modified = info.st_mtim;
    if (!newest || modified.tv_sec > newest->first.tv_sec ||
        (modified.tv_sec == newest->first.tv_sec && modified.tv_nsec >= newest->first.tv_nsec)) {
      newest.emplace(modified, session);
    }
  }
  if (!newest) {
    return Error{
        "Firefox hasn't saved an open session yet. Open a regular tab, wait a moment, then "
        "refresh. Session saving must be enabled."};
  }
  return read_session(newest->second);
}

Result<TabResult> read_session(const std::filesystem::path& file) {
  // Left uninitialised and in huge pages: a large session's file is tens of megabytes, and the
  // pages past its end are never touched.
  auto buffer = std::make_unique_for_overwrite<char[]>(kMaxSessionFileBytes + 1);
  prefer_huge_pages(buffer.get(), kMaxSessionFileBytes + 1);
  const auto read =
      bounded_read::read_regular_file_into(file, std::span(buffer.get(), kMaxSessionFileBytes + 1));
  if (const auto* failed = std::get_if<bounded_read::ReadError>(&read)) {
    switch (failed->failure) {
      case bounded_read::Failure::kCannotOpen:
        return Error{access_error(failed->error_number)};
      case bounded_read::Failure::kTooLarge:
        return Error{kTooLarge};
      case bounded_read::Failure::kNotARegularFile:
      case bounded_read::Failure::kReadFailed:
        return Error{"Firefox's session could not be read."};
    }
  }
  // The document is decoded and walked as a stream, never held whole.
  return read_session_file(
      std::span(reinterpret_cast<const std::uint8_t*>(buffer.get()), std::get<std::size_t>(read)));
}

std::string access_error(int error_number) {
  if (error_number == EACCES || error_number == EPERM) {
    return "macOS blocked access to Firefox\u2019s session. Click Allow Firefox Access and select "
           "the "
           "Firefox folder. If access remains blocked, enable Quillmar in System Settings \u2192 "
           "Privacy & Security \u2192 Full Disk Access, quit Quillmar completely, then reopen it.";
  }
  return "Firefox profiles could not be found. Open Firefox with a regular profile, or click Allow "
         "Firefox Access to choose its profile folder.";
}

}  // namespace quillmar::browser_tabs::firefox_tabs
