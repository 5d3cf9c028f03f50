// The stored form of a workspace: compact JSON, keys ascending, at most 1 MiB.
#pragma once

#include <cstddef>
#include <string>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::workspace_access {

inline constexpr std::size_t kMaxPayloadBytes = 1'048'576;

// The payload text of `workspace`, or "Workspace is too large".
Result<std::string> write_payload(const Json& workspace);

}  // namespace quillmar::workspace_access
