#include "workspace_access/resource_stage.h"

#include "workspace_access/workspace_payload.h"

namespace quillmar::workspace_access {

Result<StagedWorkspace> run_resource_stage(Json workspace, const ResourceStageSteps& steps,
                                           runtime::Runtime& runtime) {
  const auto resources = read_saved_resources(workspace);
  if (!resources.ok()) return Error{"Invalid workspace resources"};
  if (auto checked = steps.check_resources(*resources); !checked.ok()) return checked.take_error();

  auto renewed = runtime.blocking(
      [&steps, &workspace] { return steps.refresh_folder_bookmarks(std::move(workspace)); });
  if (!renewed.ok()) return Error{"Folder access check interrupted"};

  // Renewed bookmarks can make a workspace grow past the limit it passed before.
  auto payload = write_payload(*renewed);
  if (!payload.ok()) return payload.take_error();
  return StagedWorkspace{std::move(renewed).value(), std::move(payload).value()};
}

}  // namespace quillmar::workspace_access
