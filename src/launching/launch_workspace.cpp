#include "launching/launch_workspace.h"

#include "launching/layout_launch.h"
#include "launching/validate_resources.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::launching {

Result<std::vector<LaunchResult>> launch_workspace(const Params& params, LaunchServices services) {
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
