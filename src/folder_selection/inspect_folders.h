// The command `inspect_folders`: tells for every folder of a workspace whether it can still be
// opened and where it is now, renewing its bookmark. Per-folder problems land in the folder's
// `error`; the call fails only for more than 30 folders. `inspect` runs on a blocking worker only
// (it touches the file system); the command runs it there from its task.
#pragma once

#include <vector>

#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_request.h"
#include "folder_selection/selected_folder.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::folder_selection {

[[nodiscard]] Result<std::vector<FolderStatus>> inspect(BookmarkService& bookmarks,
                                                        const std::vector<FolderRequest>& requests);

struct InspectFoldersParams {
  std::vector<FolderRequest> folders;
};

// The statuses as JSON, in the order of the requests.
[[nodiscard]] Result<OrderedJson> inspect_folders(InspectFoldersParams params,
                                                  runtime::Runtime& runtime,
                                                  BookmarkService& bookmarks);

}  // namespace quillmar::folder_selection
