// firefox_tabs: Firefox's open tabs, read from the session file it keeps in each profile
// (sessionstore-backups/recovery.jsonlz4, mozLz4). Only the newest profile's file is read, read
// only. Blocking: call on a blocking worker (or the main thread, for the access panel).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "browser_tabs/browser_tab.h"
#include "support/result.h"

namespace quillmar::browser_tabs::firefox_tabs {

// How the running check is done: `pgrep_program` with "-x", "-u" and the user's id, and
// `process_pattern` (an extended regular expression matched against whole process names).
struct RunningCheck {
  std::string pgrep_program;
  std::string process_pattern;
};
// /usr/bin/pgrep and the names of Firefox's main process on this system.
RunningCheck default_running_check();

// The open tabs of the newest profile under the chosen root (or the default one), or the
// not-running result when Firefox does not run.
[[nodiscard]] Result<TabResult> read(const RunningCheck& check = default_running_check());

// The profile root used when none was chosen: on Linux the first existing of Firefox's profile
// folders below `home`, else the first of them.
std::filesystem::path default_profile_root(const std::filesystem::path& home);
// Firefox's profile folders below `home`, in the order they are looked for.
std::vector<std::filesystem::path> profile_roots(const std::filesystem::path& home);

// Reads the root itself when it is one profile, else the profile below it whose session file was
// written last (the last listed of equal times).
[[nodiscard]] Result<TabResult> read_profiles(const std::filesystem::path& root);

// Reads one session file, filtered to plain web addresses.
[[nodiscard]] Result<TabResult> read_session(const std::filesystem::path& file);

// The message for a file error (an errno value) met while opening the profiles or the session.
std::string access_error(int error_number);

}  // namespace quillmar::browser_tabs::firefox_tabs
