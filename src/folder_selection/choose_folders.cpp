/*
 * Runs the folder picker and turns the chosen URIs into a Selection. Each choice is parsed, opened
 * through the bookmark service and reduced to a LocationKey, the one form in which choices are
 * compared with each other and with the workspace's folders. Duplicates are dropped, known folders
 * get their existing id, and new ones are counted against the limit. A problem with one choice
 * adds a warning and the loop goes on.
 */
#include "folder_selection/choose_folders.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>

#include "folder_selection/folder_access.h"
#include "folder_selection/folder_paths.h"
#include "support/unique_handle.h"

namespace quillmar::folder_selection {
namespace {

using CanonicalPath = UniqueHandle<char, std::free>;

// A location compared as a path, component by component: repeated and trailing slashes and "."
// components do not make two keys differ.
using LocationKey = std::vector<std::string>;

// Works on the text alone: "/a//b/./" gives {"a", "b"}, while ".." is kept as a component. A
// leading slash leaves no trace, so "/a" and "a" have equal keys.
LocationKey key_of(const std::string& path) {
  LocationKey key;
  std::size_t start = 0;
  // `<=` lets the last piece through when the path ends in a slash; the step to end + 1 then
  // passes size() and ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string piece = path.substr(start, end - start);
    if (!piece.empty() && piece != ".") key.push_back(std::move(piece));
    start = end + 1;
  }
  return key;
}

// The canonical form (links and relative parts resolved by the file system), or the path itself.
LocationKey canonical_key(const std::string& path) {
  // With a null buffer realpath allocates the result, which the handle releases with free. It
  // returns null on failure, for instance for a path that no longer exists.
  CanonicalPath canonical(::realpath(path.c_str(), nullptr));
  return key_of(canonical ? std::string(canonical.get()) : path);
}

// Keeps the order of first occurrence and drops repeated texts.
void add_warning(std::vector<std::string>& warnings, std::string message) {
  if (std::find(warnings.begin(), warnings.end(), message) == warnings.end()) {
    warnings.push_back(std::move(message));
  }
}

// Maps each folder of the workspace to its request id. The bookmark is tried first, as it can lead
// to a folder's current location; the saved path serves when that fails, and a request with
// neither is left out.
std::map<LocationKey, std::string> known_folders(BookmarkService& bookmarks,
                                                 const std::vector<FolderRequest>& existing) {
  std::map<LocationKey, std::string> known;
  for (const auto& request : existing) {
    std::optional<LocationKey> key;
    if (auto access = resolve(bookmarks, request.folder); access.ok()) {
      key = canonical_key(access->path());
    } else if (auto path = expanded_path(request.folder.path); path.ok()) {
      key = canonical_key(*path);
    }
    // If two requests lead to the same folder, the later id wins.
    if (key) known[*key] = request.id;
  }
  return known;
}

FolderPanelOptions panel_options() {
  FolderPanelOptions options;
  options.title = "Add Folders";
  options.choose_directories = true;
  options.choose_files = false;
  options.multiple_selection = true;
  options.can_create_directories = false;
  options.resolves_aliases = true;
  options.treats_packages_as_directories = false;
  options.prompt = "Add Folders";
  options.message = "Choose folders to open with this workspace.";
  return options;
}

}  // namespace

// On Linux the main thread's id equals the process id.
bool on_main_thread() { return ::gettid() == ::getpid(); }

Result<Selection> choose(FolderPanel& panel, BookmarkService& bookmarks,
                         const std::vector<FolderRequest>& existing) {
  if (!on_main_thread()) return Error{"The folder picker must open on the main thread"};
  // Main thread only, so a plain flag is enough.
  static bool panel_open = false;
  if (panel_open) return Error{kPanelAlreadyOpen};
  panel_open = true;
  // The lambda limits the life of `reopen`: the flag is cleared as soon as the panel returns or
  // throws, before the choices are examined.
  const FolderPanelResult chosen = [&panel] {
    struct Reopen {
      ~Reopen() { panel_open = false; }
    } reopen;
    return panel.run(panel_options());
  }();
  // Leaves before known_folders, so canceling resolves no bookmark.
  if (chosen.canceled) return Selection{{}, {}, true};

  const auto known = known_folders(bookmarks, existing);
  // In a sandboxed process the panel's choices carry the scope the user just granted.
  const bool panel_grants_scope = process_is_sandboxed();
  Selection selection;
  std::set<LocationKey> taken;
  // Counts new folders only; those the workspace already has are in existing.size().
  std::size_t added = 0;
  for (const auto& uri : chosen.uris) {
    auto parsed = Url::parse(uri);
    if (!parsed.ok()) {
      add_warning(selection.warnings, "Choose a local or mounted folder.");
      continue;
    }
    auto access =
        access_url(bookmarks, FolderUrl{std::move(parsed).value(), panel_grants_scope}, false);
    if (!access.ok()) {
      add_warning(selection.warnings, access.error());
      continue;
    }
    LocationKey key = canonical_key(access->path());
    // Comes before the limit check, so a repeated choice uses no second place.
    if (!taken.insert(key).second) continue;
    std::optional<std::string> existing_id;
    // Known folders are looked up first and pass even in a full workspace. With 28 existing
    // folders and four new ones, 28 and 29 are below 30, so two are added and the other two share
    // one warning.
    if (const auto found = known.find(key); found != known.end()) {
      existing_id = found->second;
    } else if (added + existing.size() < kMaxFolders) {
      ++added;
    } else {
      add_warning(
          selection.warnings,
          "A workspace can contain up to 30 folders. Additional selections were not added.");
      continue;
    }
    auto folder = access->selected();
    if (!folder.ok()) {
      add_warning(selection.warnings, folder.error());
      continue;
    }
    folder->existing_id = std::move(existing_id);
    selection.folders.push_back(std::move(folder).value());
  }
  return selection;
}

}  // namespace quillmar::folder_selection
