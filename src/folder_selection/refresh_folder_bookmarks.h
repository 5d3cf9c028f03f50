// `refresh_folder_bookmarks`: renews the folder entries of a workspace as it is saved. Every
// folder that resolves gets its current path, a fresh bookmark and the bookmark's scope flag; all
// other members and every folder that does not resolve stay exactly as they were. Blocking worker
// only: it touches the file system.
#pragma once

#include "folder_selection/bookmark_service.h"
#include "support/json.h"

namespace quillmar::folder_selection {

Json refresh_folder_bookmarks(BookmarkService& bookmarks, Json workspace);

}  // namespace quillmar::folder_selection
