// validate_resources: the backend's one check of what a workspace will hand to the system's
// opener. After it, applications are plain names, reverse-DNS identifiers and absolute bundle or
// desktop-entry paths, websites are http or https addresses without credentials, and folders are
// absolute paths (or ~/ paths) without ".." components. Reads HOME; changes nothing; any thread.
#pragma once

#include <vector>

#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::launching {

// Runs the checks in their fixed order and answers with the first failure's message. A name or
// identifier problem of any application is reported before a path problem of an earlier one.
[[nodiscard]] Status validate_resources(
    const std::vector<workspace_access::Application>& applications,
    const std::vector<workspace_access::Website>& websites,
    const std::vector<workspace_access::Folder>& folders, bool empty_allowed);

}  // namespace quillmar::launching
