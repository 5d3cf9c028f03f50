// A launch that restores the workspace's window layout. Without a `windowLayout` member it is
// exactly the plain launch (no window helper runs). With one, the applications start in list
// order, each after the previous one's window appeared (bounded), and the windows are arranged at
// the end (window_layouts::LaunchArranger); what happened is a note on each application's result.
// A damaged layout or a session without window layouts gives one note on the first result and the
// plain launch. Blocks for the whole launch: call it on a blocking worker.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "launching/launch_result.h"
#include "launching/launch_workspace.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::launching {

// `payload` is the stored workspace text that `resources` were read from.
[[nodiscard]] std::vector<LaunchResult> launch_with_layout(
    std::string_view payload, const workspace_access::SavedResources& resources,
    const LaunchServices& services);

// The process id that quillmar-open reports on a line "started PID" of its standard output.
std::optional<int> started_pid(std::string_view opener_output);

}  // namespace quillmar::launching
