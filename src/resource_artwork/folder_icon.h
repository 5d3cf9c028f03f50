// The command `folder_icon`, folder artwork: a saved folder, found again through its bookmark,
// drawn by the shared icon cache while its access is held. `folder_with_access` runs on blocking
// workers only; the command runs it there from its task and answers the data URL.
#pragma once

#include <string>

#include "discovery/icon_cache.h"
#include "folder_selection/bookmark_service.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::resource_artwork {

[[nodiscard]] Result<std::string> folder_with_access(const workspace_access::Folder& folder,
                                                     folder_selection::BookmarkService& bookmarks,
                                                     discovery::IconCache& icons);

struct FolderIconParams {
  workspace_access::Folder folder;
};

[[nodiscard]] Result<OrderedJson> folder_icon(const FolderIconParams& params,
                                              runtime::Runtime& runtime,
                                              folder_selection::BookmarkService& bookmarks,
                                              discovery::IconCache& icons);

}  // namespace quillmar::resource_artwork
