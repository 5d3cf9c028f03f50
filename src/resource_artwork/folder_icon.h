// Folder artwork: a saved folder, found again through its bookmark, drawn by the shared icon
// cache while its access is held. Blocking workers only.
#pragma once

#include <string>

#include "discovery/icon_cache.h"
#include "folder_selection/bookmark_service.h"
#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::resource_artwork {

[[nodiscard]] Result<std::string> folder_with_access(const workspace_access::Folder& folder,
                                                     folder_selection::BookmarkService& bookmarks,
                                                     discovery::IconCache& icons);

}  // namespace quillmar::resource_artwork
