// The opener's argument lists for one resource, in the opener's strict positions: options first,
// then the application, then targets or, after "--args", the program's own arguments. Nothing a
// workspace holds is placed where the opener reads an option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workspace_access/saved_resources.h"

namespace quillmar::launching {

// An application by its path (PATH [--args ARG...]), else its bundle ID (-b ID ...), else its
// name (-a NAME ...).
std::vector<std::string> application_arguments(const workspace_access::Application& application);

// One or more targets for the Open With application at `path`: -a PATH TARGET...
std::vector<std::string> open_with_arguments(const std::string& path,
                                             const std::vector<std::string>& targets);

// A folder in its Open With application, or the file manager (-a Finder PATH) by default.
std::vector<std::string> folder_arguments(
    const std::optional<workspace_access::OpenWith>& open_with, const std::string& path);

}  // namespace quillmar::launching
