// validate_workspace_metadata: the checks a workspace object must pass before it is stored. It
// reads the object only; the first failing rule gives the message.
#pragma once

#include "support/json.h"
#include "support/result.h"

namespace quillmar::workspace_access {

Status validate_workspace_metadata(const Json& workspace);

}  // namespace quillmar::workspace_access
