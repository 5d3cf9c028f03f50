// The command `save_workspace`: checks one workspace (its metadata, then its resources, renewing
// the folder bookmarks on a blocking worker) and stores it; a pinned workspace then gets its
// desktop entry rewritten. Composes the store with the checks of launching and folder_selection,
// which the store does not depend on. Called from a command task.
#pragma once

#include "folder_selection/bookmark_service.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

struct SaveWorkspaceParams {
  // The workspace as sent, read in place: a large one is copied only once, into the store.
  const Json& workspace;
};

[[nodiscard]] Status save_workspace(const SaveWorkspaceParams& params, runtime::Runtime& runtime,
                                    const workspace_access::DatabaseRegistry& databases,
                                    folder_selection::BookmarkService& bookmarks);

}  // namespace quillmar::session
