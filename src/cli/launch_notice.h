// The desktop notification of a launch that did not open everything. `quillmar launch` runs from
// the desktop's search, from pinned entries and from shortcuts, where no window shows what failed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/desktop_notifier.h"

namespace quillmar::cli {

// Nothing was launched: `subject` is the workspace's label, or the query when none was found.
void notify_launch_failed(DesktopNotifier& notifier, std::string_view subject,
                          std::string_view message);
// Some resources did not open: one line each, as printed.
void notify_not_opened(DesktopNotifier& notifier, std::string_view workspace_name,
                       const std::vector<std::string>& lines);

}  // namespace quillmar::cli
