#include "launching/launch_workspace.h"

#include "launching/launch_resources.h"
#include "launching/validate_resources.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::launching {

Result<workspace_access::SavedResources> resolve_workspace(
    const workspace_access::DatabaseRegistry& databases, std::string_view workspace_id) {
  auto payload = workspace_access::load_workspace_payload(databases, workspace_id);
  if (!payload.ok()) return payload.take_error();
  return workspace_access::read_saved_resources_from_text(*payload);
}

Result<std::vector<LaunchResult>> launch_workspace(const Params& params, LaunchServices services) {
  auto resources = resolve_workspace(services.databases, params.workspace_id);
  if (!resources.ok()) return resources.take_error();
  if (auto checked = validate_resources(resources->applications, resources->websites,
                                        resources->folders, /*empty_allowed=*/false);
      !checked.ok()) {
    return checked.take_error();
  }
  // A job that ends abnormally comes back as the runtime's description, the command's message.
  return services.runtime.blocking(
      [&] { return launch_resources(*resources, services.opener, services.bookmarks); });
}

}  // namespace quillmar::launching
