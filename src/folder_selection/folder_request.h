// FolderRequest: one folder of a workspace as the folder commands receive it: its resource `id`
// and the saved Folder record beside it. A request without `id` or `path`, or with a member of the
// wrong type, fails the whole command with the bridge's argument error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::folder_selection {

struct FolderRequest {
  std::string id;
  workspace_access::Folder folder;
};

// Reads the array argument `key` of `command`; the message is the bridge's argument error.
Result<std::vector<FolderRequest>> read_folder_requests(const Json& array, std::string_view command,
                                                        std::string_view key);

}  // namespace quillmar::folder_selection
