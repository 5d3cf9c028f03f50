// The parent of a running process, so that a window can be traced back to the program a launch
// started (a window's process is often a child of what the opener started: a wrapper script, a
// launcher). One definition per platform, chosen by the build. Any thread.
#pragma once

#include <functional>
#include <optional>

namespace quillmar::window_layouts {

// The parent's process id; nothing once the process is gone or for the first process.
std::optional<int> parent_process(int pid);

using ParentOf = std::function<std::optional<int>(int pid)>;

// Whether `pid` is `ancestor` or one of its descendants, looking at most 32 generations up.
bool descends_from(int pid, int ancestor, const ParentOf& parent_of);

}  // namespace quillmar::window_layouts
