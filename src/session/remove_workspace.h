// The command `remove_workspace`: deletes one stored workspace (an unknown id is no error) and the
// desktop entry of a pinned one. Called from a command task.
#pragma once

#include <string>

#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

struct RemoveWorkspaceParams {
  std::string workspace_id;
};

[[nodiscard]] Status remove_workspace(const RemoveWorkspaceParams& params,
                                      const workspace_access::DatabaseRegistry& databases);

}  // namespace quillmar::session
