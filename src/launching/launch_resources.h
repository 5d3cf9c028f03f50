// launch_resources: opens every resource of a checked workspace, one run of the opener each,
// strictly one after another: applications, then websites, then folders, each group in list
// order. A resource that fails carries its message in its LaunchResult and never stops the rest.
// Blocks for the whole launch: call it on a blocking worker. Stores and renews nothing.
#pragma once

#include <vector>

#include "folder_selection/bookmark_service.h"
#include "launching/launch_result.h"
#include "launching/opener.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::launching {

inline constexpr const char* kApplicationNoLongerInstalled =
    "This application is no longer installed. Choose it again from Add Applications.";

// Told after each application's opener run, before the next resource opens: lets a window layout
// hold the next application back until this one's window appeared.
class ApplicationPacer {
 public:
  virtual ~ApplicationPacer() = default;
  // `index` is the application's place in its list; its result is final.
  virtual void application_opened(std::size_t index, const LaunchResult& result) = 0;
};

[[nodiscard]] std::vector<LaunchResult> launch_resources(
    const workspace_access::SavedResources& resources, Opener& opener,
    folder_selection::BookmarkService& bookmarks, ApplicationPacer* pacer = nullptr);

}  // namespace quillmar::launching
