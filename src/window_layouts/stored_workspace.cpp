/*
 * Loads a workspace's stored text and parses it. Store errors pass through unchanged; text that is
 * not a JSON object gets one fixed message, so callers can look up members directly.
 */
#include "window_layouts/stored_workspace.h"

#include "workspace_access/workspace_store.h"

namespace quillmar::window_layouts {

Result<Json> load_stored_workspace(const workspace_access::DatabaseRegistry& databases,
                                   std::string_view workspace_id) {
  auto payload = workspace_access::load_workspace_payload(databases, workspace_id);
  if (!payload.ok()) return payload.take_error();
  auto workspace = json::parse(*payload);
  if (!workspace.ok() || !workspace->is_object()) return Error{"Saved workspace data is invalid"};
  return workspace;
}

}  // namespace quillmar::window_layouts
