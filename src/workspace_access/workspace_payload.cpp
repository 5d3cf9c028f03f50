#include "workspace_access/workspace_payload.h"

namespace quillmar::workspace_access {

Result<std::string> write_payload(const Json& workspace) {
  std::string payload = json::write_compact(workspace);
  if (payload.size() > kMaxPayloadBytes) return Error{"Workspace is too large"};
  return payload;
}

}  // namespace quillmar::workspace_access
