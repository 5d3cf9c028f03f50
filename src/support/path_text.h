// Paths as text, the way saved and typed folder paths are read: a "~/" prefix for the home folder,
// joining, and the ".." component that no saved path may hold. Nothing is normalised or looked up
// on disk. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::path_text {

// Joins as a path join does: an absolute `rest` replaces the base.
std::string join(std::string_view base, std::string_view rest);

// True when one of the path's "/"-separated components is "..".
bool has_parent_component(std::string_view path);

// "~/rest" becomes `home` joined with rest; any other text stays as it is. nullopt when the text
// starts with "~/" and there is no home (`home` null).
std::optional<std::string> expand_home(std::string_view path, const char* home);

}  // namespace quillmar::path_text
