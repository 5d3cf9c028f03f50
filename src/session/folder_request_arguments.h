// The argument of the folder commands (select_folders, inspect_folders): an array of
// FolderRequests, each entry checked. Any problem is the bridge's argument error for the command
// and key.
#pragma once

#include <string_view>
#include <vector>

#include "commands/arguments.h"
#include "folder_selection/folder_request.h"
#include "support/result.h"

namespace quillmar::session {

[[nodiscard]] Result<std::vector<folder_selection::FolderRequest>> read_folder_request_argument(
    const commands::Arguments& arguments, std::string_view command, std::string_view key);

}  // namespace quillmar::session
