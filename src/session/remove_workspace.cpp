/*
 * Removes the workspace from the store first and touches its pinned entry only when that
 * succeeded, so a failed removal leaves the entry in place.
 */
#include "session/remove_workspace.h"

#include "pinned_entries/pinned_entry.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::session {

Status remove_workspace(const RemoveWorkspaceParams& params,
                        const workspace_access::DatabaseRegistry& databases) {
  auto removed = workspace_access::remove_workspace(databases, params.workspace_id);
  if (removed.ok()) pinned_entries::after_workspace_removed(params.workspace_id);
  return removed;
}

}  // namespace quillmar::session
