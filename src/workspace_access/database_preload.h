// Opens the workspace database at start: creates its folder and file when missing, applies the
// migrations and enters it in the registry under "sqlite:quillmar.db".
#pragma once

#include <filesystem>

#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::workspace_access {

Status preload_workspace_database(DatabaseRegistry& registry);
Status preload_workspace_database(DatabaseRegistry& registry, const std::filesystem::path& file);

}  // namespace quillmar::workspace_access
