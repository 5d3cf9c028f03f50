// The command `list_workspaces`: every stored workspace in save order, as the library shows them.
// One payload that cannot be read fails the whole list. The reply carries the stored texts as
// they are where they are already in the reply's form. Called from a command task.
#pragma once

#include "commands/dispatcher.h"
#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

[[nodiscard]] commands::Reply list_workspaces(const workspace_access::DatabaseRegistry& databases);

}  // namespace quillmar::session
