// launch_workspace: the command that opens every resource of one saved workspace. It works on
// the stored copy only (never on an object sent by the user interface), checks its resources
// again with empty lists refused, and opens them all on one blocking worker, one after another;
// a workspace with a window layout has its windows arranged (layout_launch.h).
// Called from a command task; the database is not held while resources open. Changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "folder_selection/bookmark_service.h"
#include "launching/launch_result.h"
#include "launching/opener.h"
#include "runtime/runtime.h"
#include "support/result.h"
#include "window_layouts/launch_arranger.h"
#include "window_layouts/window_system.h"
#include "workspace_access/database_registry.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::launching {

struct Params {
  std::string workspace_id;
};

// What a launch needs from the process; all must outlive the call.
struct LaunchServices {
  runtime::Runtime& runtime;
  const workspace_access::DatabaseRegistry& databases;
  Opener& opener;
  folder_selection::BookmarkService& bookmarks;
  // Restores a workspace's window layout; null where there is none (a layout is then noted as
  // not arranged).
  window_layouts::WindowSystem* window_system = nullptr;
  window_layouts::ArrangeTiming arrange_timing = {};
};

// The stored resource lists of `workspace_id`: the database's not-found message for an unknown
// id, the JSON reader's description for lists that cannot be read.
[[nodiscard]] Result<workspace_access::SavedResources> resolve_workspace(
    const workspace_access::DatabaseRegistry& databases, std::string_view workspace_id);

// One LaunchResult per resource (applications, websites, folders), or the message that stopped
// the launch before anything was opened.
[[nodiscard]] Result<std::vector<LaunchResult>> launch_workspace(const Params& params,
                                                                 LaunchServices services);

}  // namespace quillmar::launching
