#include "session/list_workspaces.h"

#include "workspace_access/workspace_store.h"

namespace quillmar::session {

Result<OrderedJson> list_workspaces(const workspace_access::DatabaseRegistry& databases) {
  auto workspaces = workspace_access::list_workspaces(databases);
  if (!workspaces.ok()) return workspaces.take_error();
  return json::to_ordered(*workspaces);
}

}  // namespace quillmar::session
