#include "launching/launch_workspace.h"

#include "launching/layout_launch.h"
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
  // The layout, when there is one, is read from the same stored text as the resources.
  auto payload = workspace_access::load_workspace_payload(services.databases, params.workspace_id);
  if (!payload.ok()) return payload.take_error();
  auto resources = workspace_access::read_saved_resources_from_text(*payload);
  if (!resources.ok()) return resources.take_error();
  if (auto checked = validate_resources(resources->applications, resources->websites,
                                        resources->folders, /*empty_allowed=*/false);
      !checked.ok()) {
    return checked.take_error();
  }
  // A job that ends abnormally comes back as the runtime's description, the command's message.
  return services.runtime.blocking(
      [&] { return launch_with_layout(*payload, *resources, services); });
}

}  // namespace quillmar::launching
