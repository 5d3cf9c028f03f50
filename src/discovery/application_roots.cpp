/*
 * Builds the ordered list of application folders from fixed paths and from HOME and the XDG
 * variables. Folders that depend on a variable are added only when its value is absolute. The list
 * is not checked against the disk and duplicates are not removed.
 */
#include "discovery/application_roots.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

// An unset variable reads as empty, and the callers treat the two alike.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// XDG variables must hold absolute paths; anything else is ignored, as the XDG base directory
// rules ask.
void add_absolute(std::vector<fs::path>& roots, std::string_view folder, const char* below) {
  // An empty `folder` fails this test as well, which covers an unset HOME and empty parts of
  // XDG_DATA_DIRS.
  if (!folder.starts_with('/')) return;
  roots.push_back(fs::path(folder) / below);
}

}  // namespace

fs::path user_entry_folder() {
  const std::string data_home = environment("XDG_DATA_HOME");
  if (data_home.starts_with('/')) return fs::path(data_home) / "applications";
  // Reached when XDG_DATA_HOME is unset, empty or relative, so a bad value falls back to the
  // default under HOME.
  const std::string home = environment("HOME");
  if (home.starts_with('/')) return fs::path(home) / ".local/share/applications";
  return {};
}

fs::path user_bundle_folder() {
  const std::string home = environment("HOME");
  if (home.starts_with('/')) return fs::path(home) / "Applications";
  return {};
}

std::vector<fs::path> application_roots() {
  const std::string home = environment("HOME");
  std::vector<fs::path> roots = {"/Applications"};
  if (auto folder = user_bundle_folder(); !folder.empty()) roots.push_back(std::move(folder));
  for (const char* folder : {"/System/Applications", "/System/Library/CoreServices/Applications",
                             "/System/Volumes/Preboot/Cryptexes/App/System/Applications",
                             "/opt/homebrew/Caskroom", "/usr/local/Caskroom"}) {
    roots.emplace_back(folder);
  }
  add_absolute(roots, home, "Library/Application Support/Steam/steamapps/common");

  if (auto folder = user_entry_folder(); !folder.empty()) roots.push_back(std::move(folder));
  std::string data_dirs = environment("XDG_DATA_DIRS");
  if (data_dirs.empty()) data_dirs = "/usr/local/share/:/usr/share/";
  // Takes one part between colons per turn. For "/one:relative:/two/" the parts start at 0, 5 and
  // 14; the last ends at the size, 19, so `start` becomes 20 and the loop stops. Each turn moves
  // past the colon, so empty parts cannot hold it up.
  for (std::size_t start = 0; start <= data_dirs.size();) {
    auto end = data_dirs.find(':', start);
    if (end == std::string::npos) end = data_dirs.size();
    add_absolute(roots, std::string_view(data_dirs).substr(start, end - start), "applications");
    start = end + 1;
  }
  add_absolute(roots, home, ".local/share/flatpak/exports/share/applications");
  roots.emplace_back("/var/lib/flatpak/exports/share/applications");
  roots.emplace_back("/var/lib/snapd/desktop/applications");
  return roots;
}

}  // namespace quillmar::discovery
