// Capturing a layout: the windows of a snapshot that belong to the workspace's applications
// (recognised by their names, see ApplicationIdentity), with the monitor each is on, its desktop,
// frame and states, in stacking order, within the layout's bounds. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "support/result.h"
#include "window_layouts/application_identity.h"
#include "window_layouts/window_layout.h"
#include "window_layouts/window_snapshot.h"

namespace quillmar::window_layouts {

inline constexpr const char* kNothingToCapture =
    "Open the workspace's applications first: none of them has a window open";

// `captured_at` is an RFC 3339 time. Fails with kNothingToCapture when no window belongs to the
// workspace.
[[nodiscard]] Result<WindowLayout> capture_layout(
    const Snapshot& snapshot, const std::vector<ApplicationIdentity>& identities,
    std::string captured_at);

// `text` cut to at most `max_bytes` at a character boundary.
std::string clip_text(std::string_view text, std::size_t max_bytes);

}  // namespace quillmar::window_layouts
