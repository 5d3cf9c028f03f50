/*
 * Fetches the workspace list through the session and picks records out of it. `choose_workspace`
 * reads the list anew on each call, leaves the matching to `find_workspace` and turns no match or
 * several into an error.
 */
#include "cli/library.h"

#include "cli/texts.h"
#include "cli/workspace_lookup.h"

namespace quillmar::cli {

Result<Json> list_library(const HeadlessSession& session) {
  auto reply = session.call("list_workspaces", Json::object());
  if (!reply.ok()) return reply.take_error();
  return Json(reply->value());
}

Result<Json> choose_workspace(const HeadlessSession& session, std::string_view query) {
  auto library = list_library(session);
  if (!library.ok()) return library.take_error();
  auto lookup = find_workspace(*library, query);
  if (lookup.matches.empty()) return Error{texts::no_such_workspace(query)};
  if (lookup.matches.size() == 1) return std::move(lookup.matches.front());
  std::string message = texts::several_workspaces(query);
  for (const auto& workspace : lookup.matches) message += "\n  " + label_of(workspace);
  return Error{message};
}

std::string text_member(const Json& workspace, const char* key) {
  const auto found = workspace.find(key);
  // A member of another type counts as absent: a "name" of 5 gives "", where `get<std::string>`
  // alone would throw.
  return found != workspace.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string label_of(const Json& workspace) {
  return texts::workspace_label(text_member(workspace, "name"), text_member(workspace, "id"));
}

}  // namespace quillmar::cli
