// `inspect`: tells for every folder of a workspace whether it can still be opened and where it is
// now, renewing its bookmark. Per-folder problems land in the folder's `error`; the call fails
// only for more than 30 folders. Blocking worker only: it touches the file system.
#pragma once

#include <vector>

#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_request.h"
#include "folder_selection/selected_folder.h"
#include "support/result.h"

namespace quillmar::folder_selection {

[[nodiscard]] Result<std::vector<FolderStatus>> inspect(BookmarkService& bookmarks,
                                                        const std::vector<FolderRequest>& requests);

}  // namespace quillmar::folder_selection
