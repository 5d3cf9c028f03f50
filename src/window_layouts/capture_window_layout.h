// The command `capture_window_layout`: records where the windows of a stored workspace's
// applications are now and stores the workspace with only its `windowLayout` member changed
// (`updatedAt` kept; a layout's own `moveRunningWindows` choice kept). Replies with the stored
// workspace. The snapshot runs on a blocking worker. Called from a command task.
#pragma once

#include <functional>
#include <string>

#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "window_layouts/window_system.h"
#include "workspace_access/database_registry.h"

namespace quillmar::window_layouts {

struct CaptureParams {
  std::string workspace_id;
};

// The time a capture is stamped with, as RFC 3339 text (UTC, whole seconds).
std::string current_time_text();

[[nodiscard]] Result<OrderedJson> capture_window_layout(
    const CaptureParams& params, runtime::Runtime& runtime,
    const workspace_access::DatabaseRegistry& databases, WindowSystem* system,
    const std::function<std::string()>& now = current_time_text);

}  // namespace quillmar::window_layouts
