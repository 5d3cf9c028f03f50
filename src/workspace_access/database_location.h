// Where the workspace database lives: quillmar.db in the application's configuration folder,
// $XDG_CONFIG_HOME/app.quillmar.desktop (by default ~/.config/app.quillmar.desktop).
#pragma once

#include <filesystem>

#include "support/result.h"

namespace quillmar::workspace_access {

inline constexpr char kApplicationIdentifier[] = "app.quillmar.desktop";

// The configuration folder, from XDG_CONFIG_HOME when it is an absolute path, else HOME.
Result<std::filesystem::path> configuration_folder();
std::filesystem::path database_file(const std::filesystem::path& configuration_folder);

}  // namespace quillmar::workspace_access
