// The command `window_layout_support`: whether window layouts work in this session, which window
// system serves them, and otherwise why not (shown beside the layout buttons). Asks the window
// helper for a snapshot on a blocking worker. Called from a command task.
#pragma once

#include "runtime/runtime.h"
#include "support/json.h"
#include "window_layouts/window_system.h"

namespace quillmar::window_layouts {

inline constexpr const char* kNoWindowSystem =
    "Window layouts are not available: this Quillmar has no window helper";

// {"available": true, "system": "x11", "reason": null} or
// {"available": false, "system": null, "reason": "..."}. `system` may be null (no helper).
[[nodiscard]] Result<OrderedJson> window_layout_support(runtime::Runtime& runtime,
                                                        WindowSystem* system);

}  // namespace quillmar::window_layouts
