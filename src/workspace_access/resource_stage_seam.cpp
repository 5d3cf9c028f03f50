#include "workspace_access/resource_stage_seam.h"

#include "workspace_access/workspace_payload.h"

namespace quillmar::workspace_access {

Result<StagedWorkspace> stage_unchanged(Json workspace) {
  auto payload = write_payload(workspace);
  if (!payload.ok()) return payload.take_error();
  return StagedWorkspace{std::move(workspace), std::move(payload).value()};
}

}  // namespace quillmar::workspace_access
