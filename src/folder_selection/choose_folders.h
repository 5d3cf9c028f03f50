// `choose`: the folder picker. Shows the open panel, checks each chosen folder, makes a fresh
// bookmark for it and tells which ones the workspace already has. Main thread only (the panel
// runs there modally); single folders that fail become warnings, never failures. The panel runs a
// nested loop, in which another call could start: one panel at a time, the other call is refused
// with kPanelAlreadyOpen.
#pragma once

#include <vector>

#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_panel.h"
#include "folder_selection/folder_request.h"
#include "folder_selection/selected_folder.h"
#include "support/result.h"

namespace quillmar::folder_selection {

inline constexpr std::size_t kMaxFolders = 30;
inline constexpr const char* kPanelAlreadyOpen =
    "The folder picker is already open. Finish choosing there first.";

[[nodiscard]] Result<Selection> choose(FolderPanel& panel, BookmarkService& bookmarks,
                                       const std::vector<FolderRequest>& existing);

// Whether the calling thread is the process's main thread, where the panel must run.
bool on_main_thread();

}  // namespace quillmar::folder_selection
