// The folder commands `select_folders` and `inspect_folders` as the command table runs them: each
// reads its FolderRequests, does its work where it must run (the panel on the main thread, the
// inspection on a blocking worker) and answers with JSON or one message. Called on a task thread.
#pragma once

#include "commands/arguments.h"
#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_panel.h"
#include "runtime/main_thread.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::folder_selection {

// The shape check of the commands' FolderRequest arrays (bridge argument errors).
Status check_select_folders_arguments(const commands::Arguments& arguments);
Status check_inspect_folders_arguments(const commands::Arguments& arguments);

// `main_thread` and `panel` are null where there is no window (a headless run): the picker then
// cannot open.
Result<OrderedJson> select_folders(const commands::Arguments& arguments, runtime::Runtime& runtime,
                            runtime::MainThread* main_thread, FolderPanel* panel,
                            BookmarkService& bookmarks);

Result<OrderedJson> inspect_folders(const commands::Arguments& arguments, runtime::Runtime& runtime,
                             BookmarkService& bookmarks);

}  // namespace quillmar::folder_selection
