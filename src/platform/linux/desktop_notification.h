// A desktop notification through org.freedesktop.Notifications on the session bus: how a
// launch that starts outside the window (the desktop's search, a pinned entry, `quillmar launch`)
// tells what failed. Blocks for at most a few seconds; any thread.
#pragma once

#include <string_view>

#include "support/result.h"

namespace quillmar::platform {

// Shows `summary` with `body` (plain text, escaped for a server that reads markup). Fails
// without trying when no session bus is set up, so nothing is started to find one.
[[nodiscard]] Status show_desktop_notification(std::string_view summary, std::string_view body);

}  // namespace quillmar::platform
