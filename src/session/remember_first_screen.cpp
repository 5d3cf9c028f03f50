#include "session/remember_first_screen.h"

#include "session/first_screen_store.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::session {

Status remember_first_screen(const RememberFirstScreenParams& params,
                             const workspace_access::DatabaseRegistry& databases,
                             const std::filesystem::path& file) {
  auto text = workspace_access::list_workspaces_text(databases);
  if (!text.ok()) return text.take_error();
  // Compared as values: the page's numbers may be written differently from the stored ones.
  auto listed = json::parse(*text);
  if (!listed.ok() || *listed != params.workspaces) return Error{kListChanged};
  return store_first_screen(file, params.markup, list_digest(*text));
}

}  // namespace quillmar::session
