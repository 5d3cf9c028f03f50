/*
 * Passes the store's text on as a reply that is already written, without parsing it here; a
 * failure keeps the store's error.
 */
#include "session/list_workspaces.h"

#include "workspace_access/workspace_store.h"

namespace quillmar::session {

commands::Reply list_workspaces(const workspace_access::DatabaseRegistry& databases) {
  auto text = workspace_access::list_workspaces_text(databases);
  if (!text.ok()) return text.take_error();
  return commands::ReplyValue::written(std::move(text).value());
}

}  // namespace quillmar::session
