// The command `select_folders`: the folder picker for a workspace that already has `existing`
// folders. Posts the panel to the main thread (choose_folders.h), waits for its answer on a
// blocking worker and answers the Selection as JSON or one message. Called on a task thread.
#pragma once

#include <vector>

#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_panel.h"
#include "folder_selection/folder_request.h"
#include "runtime/main_thread.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::folder_selection {

struct SelectFoldersParams {
  std::vector<FolderRequest> existing;
};

// `main_thread` and `panel` are null where there is no window (a headless run): the picker then
// cannot open.
[[nodiscard]] Result<OrderedJson> select_folders(SelectFoldersParams params,
                                                 runtime::Runtime& runtime,
                                                 runtime::MainThread* main_thread,
                                                 FolderPanel* panel, BookmarkService& bookmarks);

}  // namespace quillmar::folder_selection
