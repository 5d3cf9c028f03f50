#include "launching/launch_resources.h"

#include <cstddef>
#include <string_view>

#include "discovery/launcher_trust.h"
#include "folder_selection/folder_access.h"
#include "launching/launcher_check.h"
#include "launching/opener_arguments.h"
#include "support/url.h"

namespace quillmar::launching {
namespace {

using workspace_access::Application;
using workspace_access::Folder;
using workspace_access::Website;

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
  }
  return open(opener, application.name, application_arguments(application));
}

// The check parsed the address as the URL standard does, which ignores leading and trailing
// spaces; the opener gets it without them, so " https://…" is not taken for a file name.
std::string opener_url(const Website& website) {
  return std::string(trim_c0_control_or_space(website.url));
}

// Websites with the default browser open one run each. Those with an Open With application go to
// it together, in one run at the place of the first of them, and share its outcome.
void launch_websites(const std::vector<Website>& websites, Opener& opener,
                     std::vector<LaunchResult>& results) {
  const std::size_t first = results.size();
  std::vector<bool> done(websites.size(), false);
  results.resize(first + websites.size());
  for (std::size_t i = 0; i < websites.size(); ++i) {
    if (done[i]) continue;
    const Website& website = websites[i];
    if (!website.open_with) {
      results[first + i] = open(opener, website.url, {opener_url(website)});
      continue;
    }
    std::vector<std::size_t> group;
    std::vector<std::string> urls;
    for (std::size_t j = i; j < websites.size(); ++j) {
      if (!done[j] && websites[j].open_with &&
          websites[j].open_with->path == website.open_with->path) {
        done[j] = true;
        group.push_back(j);
        urls.push_back(opener_url(websites[j]));
      }
    }
    auto checked = check_open_with(*website.open_with);
    const LaunchResult outcome =
        checked.ok() ? open(opener, website.url, open_with_arguments(website.open_with->path, urls))
                     : LaunchResult{website.url, checked.error()};
    for (const std::size_t j : group)
      results[first + j] = LaunchResult{websites[j].url, outcome.error};
  }
}

// The folder's access (and any security scope it started) lasts until its own opener run has
// returned; resolving it checked that the path is a folder and is text.
LaunchResult launch_folder(const Folder& folder, Opener& opener,
                           folder_selection::BookmarkService& bookmarks) {
  auto access = folder_selection::resolve(bookmarks, folder);
  if (!access.ok()) return LaunchResult{folder.path, "Cannot open folder: " + access.error()};
  if (folder.open_with) {
    if (auto checked = check_open_with(*folder.open_with); !checked.ok()) {
      return LaunchResult{folder.path, checked.error()};
    }
  }
  return open(opener, folder.path, folder_arguments(folder.open_with, access->path()));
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
  launch_websites(resources.websites, opener, results);
  for (const auto& folder : resources.folders) {
    results.push_back(launch_folder(folder, opener, bookmarks));
  }
  return results;
}

}  // namespace quillmar::launching
