// Whether an application path the launch hands to the opener may start: still installed (a
// bundle's Contents/Info.plist or a desktop entry file is there; links count as what they point
// to) and trusted by the desktop's launcher rule (discovery/launcher_trust.h). Any thread.
#pragma once

#include <string>

#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::launching {

bool application_present(const std::string& path);

// An Open With application: "<name> is no longer installed. Choose another application in Open
// With." when it is gone, the launcher rule's message when it is not trusted.
[[nodiscard]] Status check_open_with(const workspace_access::OpenWith& open_with);

}  // namespace quillmar::launching
