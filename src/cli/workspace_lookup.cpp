/*
 * Looks a query up in three passes over a JSON array, by id, by exact name, then by lower-cased
 * name, and returns copies of all the records that the first successful pass found. A later pass
 * runs only when the earlier ones found nothing, so an id match hides an equal name elsewhere.
 */
#include "cli/workspace_lookup.h"

#include <functional>
#include <string>

#include "support/text.h"

namespace quillmar::cli {
namespace {

// A member that is missing or not a string reads as empty instead of throwing.
std::string member(const Json& workspace, const char* key) {
  const auto found = workspace.find(key);
  return found != workspace.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::vector<Json> matching(const Json& workspaces, const std::function<bool(const Json&)>& rule) {
  std::vector<Json> found;
  for (const auto& workspace : workspaces) {
    if (rule(workspace)) found.push_back(workspace);
  }
  return found;
}

}  // namespace

Lookup find_workspace(const Json& workspaces, std::string_view query) {
  if (!workspaces.is_array()) return {};
  auto by_id = matching(workspaces, [&](const Json& w) { return member(w, "id") == query; });
  if (!by_id.empty()) return {std::move(by_id)};
  auto by_name = matching(workspaces, [&](const Json& w) { return member(w, "name") == query; });
  if (!by_name.empty()) return {std::move(by_name)};
  const auto folded = text::lower_case(query);
  return {matching(workspaces,
                   [&](const Json& w) { return text::lower_case(member(w, "name")) == folded; })};
}

}  // namespace quillmar::cli
