/*
 * Finds a Chromium-family browser's data on disk and tells whether the browser is installed or
 * running. Everything starts from one fixed table: chromium_browser picks a row by bundle
 * identifier, and the other functions build paths and names from that row. From a user data
 * folder, last_used_profile leads to a profile, and newest_session leads from there to its latest
 * session file. Nothing is cached, so each call looks at the file system as it is then.
 */
#include "tools/tab_host/chromium_browsers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>

#include "support/bounded_read.h"
#include "support/json.h"

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;

const std::array<ChromiumBrowser, 6>& browsers() {
  // Values follow the field order of ChromiumBrowser. An empty Flatpak or Snap field makes the
  // lookups below skip that kind of installation, as the empty Snap name does for Chrome. The
  // views point at string literals, so copies of a row stay valid.
  static const std::array<ChromiumBrowser, 6> table = {{
      {"com.google.Chrome",
       "google-chrome",
       "com.google.Chrome",
       "",
       "chrome",
       {"google-chrome", "google-chrome-stable"}},
      {"org.chromium.Chromium",
       "chromium",
       "org.chromium.Chromium",
       "chromium",
       "chromium",
       {"chromium", "chromium-browser"}},
      {"com.microsoft.edgemac",
       "microsoft-edge",
       "com.microsoft.Edge",
       "",
       "msedge",
       {"microsoft-edge", "microsoft-edge-stable"}},
      {"com.brave.Browser",
       "BraveSoftware/Brave-Browser",
       "com.brave.Browser",
       "brave",
       "brave",
       {"brave-browser", "brave"}},
      {"com.vivaldi.Vivaldi",
       "vivaldi",
       "com.vivaldi.Vivaldi",
       "vivaldi",
       "vivaldi-bin",
       {"vivaldi", "vivaldi-stable"}},
      {"com.operasoftware.Opera", "opera", "com.opera.Opera", "opera", "opera", {"opera"}},
  }};
  return table;
}

// stat follows symbolic links, so a link to a folder counts as one.
bool is_folder(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The regular-file test is needed because a folder can pass the X_OK check as well.
bool is_executable_file(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The whole of a small file the browser or the system keeps, or nothing when it cannot be read,
// is not a regular file or is larger than `limit`.
std::string read_small_file(const fs::path& path, std::size_t limit) {
  // Any result other than the bytes becomes an empty string, so callers cannot tell a failed read
  // from an empty file.
  auto read = bounded_read::read_regular_file(path, limit);
  if (auto* bytes = std::get_if<std::string>(&read)) return std::move(*bytes);
  return {};
}

// Local State lists the profiles with a few fields each: tens of kilobytes, a megabyte with
// hundreds of profiles.
constexpr std::size_t kMaxLocalStateBytes = 16u << 20;
// A process's command line is bounded by the kernel's argument limit (a quarter of the stack
// limit, 2 MiB by default); the name is 16 bytes.
constexpr std::size_t kMaxCommandLineBytes = 8u << 20;
constexpr std::size_t kMaxProcessNameBytes = 64;

}  // namespace

std::optional<ChromiumBrowser> chromium_browser(std::string_view bundle_id) {
  for (const auto& browser : browsers()) {
    if (browser.bundle_id == bundle_id) return browser;
  }
  return std::nullopt;
}

// Only builds paths and does not check that they exist. For Brave below /home/me these are
// .config/BraveSoftware/Brave-Browser, then
// .var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser, then
// snap/brave/common/BraveSoftware/Brave-Browser.
std::vector<fs::path> user_data_folders(const ChromiumBrowser& browser, const fs::path& home) {
  std::vector<fs::path> folders = {home / ".config" / browser.config_folder};
  if (!browser.flatpak_id.empty()) {
    folders.push_back(home / ".var/app" / browser.flatpak_id / "config" / browser.config_folder);
  }
  if (!browser.snap_name.empty()) {
    folders.push_back(home / "snap" / browser.snap_name / "common" / browser.config_folder);
  }
  return folders;
}

// One sign is enough, and PATH is searched last. A leftover user data folder therefore counts even
// when no program is found.
bool installed(const ChromiumBrowser& browser, const fs::path& home,
               std::string_view path_variable) {
  for (const auto& folder : user_data_folders(browser, home)) {
    if (is_folder(folder)) return true;
  }
  if (!browser.flatpak_id.empty() &&
      (is_folder(fs::path("/var/lib/flatpak/app") / browser.flatpak_id) ||
       is_folder(home / ".local/share/flatpak/app" / browser.flatpak_id))) {
    return true;
  }
  if (!browser.snap_name.empty() && is_folder(fs::path("/snap") / browser.snap_name)) return true;
  // Takes one folder off the front per round: "/usr/bin::/opt/x" gives "/usr/bin", an empty part
  // that is skipped, and "/opt/x". Without a colon the rest is the last folder, and the emptied
  // view ends the loop.
  while (!path_variable.empty()) {
    const std::size_t colon = path_variable.find(':');
    const fs::path folder(std::string(path_variable.substr(0, colon)));
    path_variable =
        colon == std::string_view::npos ? std::string_view() : path_variable.substr(colon + 1);
    if (folder.empty()) continue;
    for (const auto program : browser.programs) {
      if (is_executable_file(folder / program)) return true;
    }
  }
  return false;
}

bool running(const ChromiumBrowser& browser) {
  std::error_code error;
  const uid_t user = ::getuid();
  // With the error code, a /proc that cannot be opened gives an empty range instead of an
  // exception, and the answer is false.
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename();
    // Processes are the entries whose names are all digits; the rest of /proc is passed over.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat info;
    // A process may end between the listing and this call; stat then fails and the entry is
    // skipped.
    if (::stat(entry.path().c_str(), &info) != 0 || info.st_uid != user) continue;
    std::string name = read_small_file(entry.path() / "comm", kMaxProcessNameBytes);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    // The kernel keeps 15 bytes of a process name.
    if (name != browser.process_name.substr(0, 15)) continue;
    const std::string command_line =
        read_small_file(entry.path() / "cmdline", kMaxCommandLineBytes);
    // The kernel separates the arguments with NUL bytes. The search covers the string's full
    // length, so it also finds the option after the first argument.
    if (command_line.find("--type=") == std::string::npos) return true;
  }
  return false;
}

// With {"profile": {"last_used": "Profile 2"}} the result is the folder "Profile 2", provided it
// exists. A missing file, bad JSON, a value of another type or a refused name all lead to Default,
// which is returned without checking that it exists.
fs::path last_used_profile(const fs::path& user_data) {
  const auto parsed = json::parse(read_small_file(user_data / "Local State", kMaxLocalStateBytes));
  if (parsed.ok() && parsed->is_object()) {
    const Json& state = *parsed;
    const auto profile = state.find("profile");
    if (profile != state.end() && profile->is_object()) {
      const auto last_used = profile->find("last_used");
      if (last_used != profile->end() && last_used->is_string()) {
        const std::string name = last_used->get<std::string>();
        // A profile is a folder directly inside the user data folder, never a path elsewhere.
        if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
            is_folder(user_data / name)) {
          return user_data / name;
        }
      }
    }
  }
  return user_data / "Default";
}

// Goes by the number in the name, not by file times. Compared as numbers, Session_10 is newer than
// Session_9, which a comparison of the names would reverse. A missing Sessions folder gives an
// empty range and so nullopt.
std::optional<fs::path> newest_session(const fs::path& profile) {
  std::optional<std::pair<unsigned long long, fs::path>> newest;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(profile / "Sessions", error)) {
    const std::string name = entry.path().filename();
    constexpr std::string_view kPrefix = "Session_";
    if (!name.starts_with(kPrefix)) continue;
    unsigned long long stamp = 0;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, problem] = std::from_chars(first, last, stamp);
    // Skips names with no digits after the prefix, with anything behind them, as in
    // "Session_12.bak", and with numbers too large for the type.
    if (problem != std::errc() || end != last || first == last) continue;
    if (!newest || stamp > newest->first) newest.emplace(stamp, entry.path());
  }
  if (!newest) return std::nullopt;
  return newest->second;
}

}  // namespace quillmar::tab_host
