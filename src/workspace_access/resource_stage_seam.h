// The resource stage of a save: given the workspace after its metadata check, it returns the value
// to store and its payload text, or one message. The store calls it before any database lock is
// taken, so the stage may touch the file system freely.
#pragma once

#include <functional>
#include <string>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::workspace_access {

struct StagedWorkspace {
  Json value;
  std::string payload;
};

using ResourceStage = std::function<Result<StagedWorkspace>(Json workspace)>;

}  // namespace quillmar::workspace_access

namespace quillmar::workspace_access {

// A stage that only writes the payload: for stores whose resources need no renewal.
Result<StagedWorkspace> stage_unchanged(Json workspace);

}  // namespace quillmar::workspace_access
