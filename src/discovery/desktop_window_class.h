// The window class a desktop entry promises its windows carry (its StartupWMClass), which is how
// the desktop tells whose window it is. Pure file reading; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillmar::discovery {

// StartupWMClass of the entry at `entry`; nothing when it has none or cannot be read.
std::optional<std::string> desktop_window_class(const std::filesystem::path& entry);

}  // namespace quillmar::discovery
