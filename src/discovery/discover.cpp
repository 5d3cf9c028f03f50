#include "discovery/discover.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "discovery/application_roots.h"
#include "discovery/name_order.h"
#include "discovery/read_bundle.h"
#include "support/unique_handle.h"
#include "support/utf8.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

using DirectoryHandle = UniqueHandle<DIR, closedir>;

constexpr std::string_view kScanLimitWarning =
    "The application scan limit was reached; some locations may be missing.";

struct Location {
  std::string path;
  int depth = 0;
  // Reached from a canonical folder without a symbolic link, so already canonical itself.
  bool canonical = false;
  bool file = false;     // a desktop entry rather than a folder
  std::string relative;  // the path below the root, which makes a desktop entry's file ID
};

// The desktop file ID: the entry's path below its applications folder, "/" replaced by "-".
std::string desktop_file_id(std::string relative) {
  std::replace(relative.begin(), relative.end(), '/', '-');
  return relative;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         strncasecmp(text.data() + text.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

std::optional<std::string> canonical_path(const Location& location) {
  if (location.canonical) return location.path;
  char* resolved = realpath(location.path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string canonical(resolved);
  std::free(resolved);
  return canonical;
}

class Walk {
 public:
  explicit Walk(DiscoveryResult& result) : result_(result) {}

  void root(const fs::path& root) {
    struct stat metadata {};
    if (stat(root.c_str(), &metadata) != 0) return;  // a missing root is no news
    std::vector<Location> stack{{root.string(), 0, false, false, ""}};
    while (!stack.empty()) {
      if (visited_.size() >= kMaxScanLocations) {
        warn_scan_limit();
        return;
      }
      const Location location = std::move(stack.back());
      stack.pop_back();
      if (location.file) {
        desktop_entry(location);
        continue;
      }
      const auto canonical = canonical_path(location);
      if (!canonical || !visited_.insert(*canonical).second) continue;
      if (ends_with_ignoring_case(*canonical, ".app")) {
        if (auto application = read_bundle(*canonical)) {
          result_.applications.push_back(std::move(*application));
        }
        continue;  // a bundle is not descended into
      }
      if (location.depth <= kMaxListedDepth) {
        list(*canonical, location, stack);
      }
    }
  }

 private:
  // The first entry of a desktop file ID in the roots' order (the XDG data folders' order) wins;
  // a later one of the same ID is masked even when the first is hidden or not shown here. An
  // entry reached through a symbolic link is an entry of the link's ID, whatever it points to.
  void desktop_entry(const Location& location) {
    // Listed from a canonical folder: the path names this entry, link or not.
    if (!visited_.insert(location.path).second) return;
    if (!claimed_ids_.insert(desktop_file_id(location.relative)).second) return;
    if (auto application = read_bundle(location.path)) {
      result_.applications.push_back(std::move(*application));
    }
  }

  void warn_scan_limit() {
    for (const auto& warning : result_.warnings) {
      if (warning.find("scan limit") != std::string::npos) return;
    }
    result_.warnings.emplace_back(kScanLimitWarning);
  }

  void list(const std::string& folder, const Location& parent, std::vector<Location>& stack) {
    const int depth = parent.depth + 1;
    const DirectoryHandle directory(opendir(folder.c_str()));
    if (!directory) {
      const int error = errno;
      if (result_.warnings.size() < kMaxScanWarnings) {
        result_.warnings.push_back("Could not scan " + folder + ": " + std::strerror(error) +
                                   " (os error " + std::to_string(error) + ")");
      }
      return;
    }
    const std::string prefix = folder == "/" ? folder : folder + "/";
    while (const dirent* entry = readdir(directory.get())) {
      const std::string_view name = entry->d_name;
      if (name.starts_with('.')) continue;
      std::string path = prefix;
      path += name;
      bool direct = entry->d_type == DT_DIR || entry->d_type == DT_REG;
      bool is_folder = entry->d_type == DT_DIR;
      bool is_file = entry->d_type == DT_REG;
      if (!direct) {
        struct stat metadata {};  // a link or an unknown type: follow it
        if (stat(path.c_str(), &metadata) != 0) continue;
        is_folder = S_ISDIR(metadata.st_mode);
        is_file = S_ISREG(metadata.st_mode);
      }
      std::string relative =
          parent.relative.empty() ? std::string(name) : parent.relative + "/" + std::string(name);
      if (is_folder) {
        stack.push_back({std::move(path), depth, direct, false, std::move(relative)});
      } else if (is_file && name.ends_with(".desktop")) {
        stack.push_back({std::move(path), depth, true, true, std::move(relative)});
      }
    }
  }

  DiscoveryResult& result_;
  std::unordered_set<std::string> visited_;
  std::unordered_set<std::string> claimed_ids_;
};

}  // namespace

DiscoveryResult scan(std::span<const fs::path> roots) {
  DiscoveryResult result;
  Walk walk(result);
  for (const auto& root : roots) walk.root(root);
  return result;
}

Result<DiscoveryResult> discover(RunningApplicationSource& running_source) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || !utf8::is_valid(home)) return Error{"Home directory unavailable"};

  const auto roots = application_roots();
  DiscoveryResult result = scan(roots);
  std::unordered_set<std::string> ids;
  for (const auto& application : result.applications) ids.insert(application.id);
  for (auto& application : running(running_source).applications) {
    if (ids.insert(application.id).second) result.applications.push_back(std::move(application));
  }
  sort_by_name_and_path(result.applications);
  return result;
}

}  // namespace quillmar::discovery
