// The command `authorize_firefox_tabs`, Firefox folder authorization: the user points Quillmar at
// Firefox's folder in the system's open panel; its tabs are read at once and, when that works,
// the folder is remembered for later imports in this run (selected_root). `authorize` runs on the
// main thread; the command posts it there and waits on a blocking worker.
#pragma once

#include <optional>

#include "browser_tabs/browser_tab.h"
#include "commands/dispatcher.h"
#include "folder_selection/folder_panel.h"
#include "runtime/main_thread.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::browser_tabs {

// Nothing when the panel was dismissed, else the tabs read from the chosen folder.
[[nodiscard]] Result<std::optional<TabResult>> authorize(folder_selection::FolderPanel& panel);

// The command: null when dismissed, else the TabResult as JSON.
[[nodiscard]] commands::Reply authorize_firefox_tabs(runtime::Runtime& runtime,
                                                     runtime::MainThread* main_thread,
                                                     folder_selection::FolderPanel* panel);

}  // namespace quillmar::browser_tabs
