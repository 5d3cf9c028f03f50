// FolderRequest: one folder of a workspace as the folder commands receive it: its resource `id`
// and the saved Folder record beside it. A request without `id` or `path`, or with a member of the
// wrong type, fails the whole command; the bindings turn the problem into the bridge's argument
// error.
#pragma once

#include <string>
#include <vector>

#include "support/json.h"
#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::folder_selection {

struct FolderRequest {
  std::string id;
  workspace_access::Folder folder;
};

// Reads an array of requests. The message names the problem ("expected an array", "entry 2:
// missing field `id`") without the command and key it came from.
Result<std::vector<FolderRequest>> read_folder_requests(const Json& array);

}  // namespace quillmar::folder_selection
