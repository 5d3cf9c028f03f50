// Carries out one OpenRequest: hands it to the desktop and returns once that accepted it, or the
// one-line reason why it could not.
#pragma once

#include "support/result.h"
#include "tools/open/open_request.h"

namespace quillmar::tools {

[[nodiscard]] Status carry_out(const OpenRequest& request);

}  // namespace quillmar::tools
