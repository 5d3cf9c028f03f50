#include "launching/launch_resources.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "discovery/launcher_trust.h"
#include "folder_selection/folder_access.h"
#include "support/url.h"

namespace quillmar::launching {
namespace {

namespace fs = std::filesystem;
using workspace_access::Application;
using workspace_access::Folder;
using workspace_access::Website;

bool is_desktop_entry_path(std::string_view path) { return path.ends_with(".desktop"); }

// An application path names a bundle, present while its Contents/Info.plist is a regular file,
// or (on Linux) a desktop entry, present while the entry file is one. Symbolic links count as
// what they point to.
bool application_present(const std::string& path) {
  std::error_code ignored;
  if (is_desktop_entry_path(path)) return fs::is_regular_file(path, ignored);
  return fs::is_regular_file(fs::path(path) / "Contents" / "Info.plist", ignored);
}

// A present path always wins over the bundle identifier and the name. A workspace may come from
// someone else, so a path runs only what the desktop itself would start.
LaunchResult launch_application(const Application& application, Opener& opener) {
  if (application.path) {
    if (!application_present(*application.path)) {
      return LaunchResult{application.name, kApplicationNoLongerInstalled};
    }
    if (auto trusted = discovery::check_launcher_trusted(*application.path); !trusted.ok()) {
      return LaunchResult{application.name, trusted.error()};
    }
    return open(opener, application.name, {*application.path});
  }
  if (application.bundle_id) return open(opener, application.name, {"-b", *application.bundle_id});
  return open(opener, application.name, {"-a", application.name});
}

// The check parsed the address as the URL standard does, which ignores leading and trailing
// spaces; the opener gets it without them, so " https://…" is not taken for a file name.
LaunchResult launch_website(const Website& website, Opener& opener) {
  return open(opener, website.url, {std::string(trim_c0_control_or_space(website.url))});
}

// The folder's access (and any security scope it started) lasts until its own opener run has
// returned; resolving it checked that the path is a folder and is text.
LaunchResult launch_folder(const Folder& folder, Opener& opener,
                           folder_selection::BookmarkService& bookmarks) {
  auto access = folder_selection::resolve(bookmarks, folder);
  if (!access.ok()) return LaunchResult{folder.path, "Cannot open folder: " + access.error()};
  return open(opener, folder.path, {"-a", "Finder", access->path()});
}

}  // namespace

std::vector<LaunchResult> launch_resources(const workspace_access::SavedResources& resources,
                                           Opener& opener,
                                           folder_selection::BookmarkService& bookmarks,
                                           ApplicationPacer* pacer) {
  std::vector<LaunchResult> results;
  results.reserve(resources.applications.size() + resources.websites.size() +
                  resources.folders.size());
  for (const auto& application : resources.applications) {
    results.push_back(launch_application(application, opener));
    if (pacer != nullptr) pacer->application_opened(results.size() - 1, results.back());
  }
  for (const auto& website : resources.websites) results.push_back(launch_website(website, opener));
  for (const auto& folder : resources.folders) {
    results.push_back(launch_folder(folder, opener, bookmarks));
  }
  return results;
}

}  // namespace quillmar::launching
