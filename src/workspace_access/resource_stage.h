// The resource stage of every save, between the metadata check and the id check: read the three
// resource lists, check them (empty lists allowed), renew the folder bookmarks on a blocking
// worker, and limit the renewed payload's size again. The check and the renewal come from the
// modules that own them (launching, folder_selection), handed in by the application, so that this
// module does not depend on them. Runs on a command task.
#pragma once

#include <functional>

#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "workspace_access/resource_stage_seam.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::workspace_access {

struct ResourceStageSteps {
  // validate_resources with empty lists allowed.
  std::function<Status(const SavedResources&)> check_resources;
  // refresh_folder_bookmarks; runs on a blocking worker.
  std::function<Json(Json)> refresh_folder_bookmarks;
};

[[nodiscard]] Result<StagedWorkspace> run_resource_stage(Json workspace,
                                                         const ResourceStageSteps& steps,
                                                         runtime::Runtime& runtime);

}  // namespace quillmar::workspace_access
