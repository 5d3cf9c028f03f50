// The command `list_workspaces`: every stored workspace in save order, as the library shows them.
// One payload that cannot be read fails the whole list. Called from a command task.
#pragma once

#include "support/json.h"
#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

[[nodiscard]] Result<OrderedJson> list_workspaces(
    const workspace_access::DatabaseRegistry& databases);

}  // namespace quillmar::session
