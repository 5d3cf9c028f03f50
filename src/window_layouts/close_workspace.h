// The command `close_workspace`: asks every window of a stored workspace's applications to close
// as its close button does (the window manager's close request; never a kill), waits a bound, and
// reports which applications closed and which windows are still open (one asking to save, one
// that refuses). Windows are recognised by the installed applications' names only, never by
// what a layout saved. The window helper runs on a blocking worker. Called from a command task.
#pragma once

#include <chrono>
#include <string>

#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "window_layouts/window_system.h"
#include "workspace_access/database_registry.h"

namespace quillmar::window_layouts {

inline constexpr std::chrono::seconds kCloseWait{5};
inline constexpr const char* kNoWindowsToClose =
    "None of the workspace's applications has a window open";

struct CloseParams {
  std::string workspace_id;
};

// {"closed": [resource name, ...], "stillOpen": [{"resource", "title"}, ...], "note": null|text}
[[nodiscard]] Result<OrderedJson> close_workspace(
    const CloseParams& params, runtime::Runtime& runtime,
    const workspace_access::DatabaseRegistry& databases, WindowSystem* system,
    std::chrono::seconds wait = kCloseWait);

}  // namespace quillmar::window_layouts
