// The commands `folder_icon` and `website_icon`: each runs its artwork lookup on a blocking
// worker and answers the data URL. Called from command tasks.
#pragma once

#include "commands/arguments.h"
#include "discovery/icon_cache.h"
#include "folder_selection/bookmark_service.h"
#include "runtime/runtime.h"
#include "support/json.h"

namespace quillmar::resource_artwork {

[[nodiscard]] Result<OrderedJson> folder_icon(const commands::Arguments& arguments,
                                              runtime::Runtime& runtime,
                                              folder_selection::BookmarkService& bookmarks,
                                              discovery::IconCache& icons);
[[nodiscard]] Result<OrderedJson> website_icon(const commands::Arguments& arguments,
                                               runtime::Runtime& runtime);

}  // namespace quillmar::resource_artwork
