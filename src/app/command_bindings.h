// The one place that maps command names to the functions that carry them out, handing each the
// services it needs. Commands not bound here answer that this build does not contain them.
#pragma once

#include "commands/dispatcher.h"
#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_panel.h"
#include "runtime/main_thread.h"
#include "runtime/runtime.h"
#include "updates/update_pages.h"
#include "workspace_access/database_registry.h"

namespace quillmar::app {

struct Services {
  runtime::Runtime& runtime;
  workspace_access::DatabaseRegistry& databases;
  // Desktop services; null in a headless run, where the commands that need them say so.
  runtime::MainThread* main_thread = nullptr;
  folder_selection::FolderPanel* folder_panel = nullptr;
  // The platform's folder bookmarks; when null, bind_commands makes the Linux service with its key
  // next to the database.
  folder_selection::BookmarkService* bookmarks = nullptr;
  // The shell's opener for the maker's pages; when null, the program's command-line opener.
  updates::PageOpener* page_opener = nullptr;
};

commands::HandlerMap bind_commands(Services services);

}  // namespace quillmar::app
