// What the command bindings hand to the commands: the process's runtime and workspace library,
// and the platform's services. The platform's are made at the top (app/ builds the Linux ones;
// tests hand in fakes) and reach the bindings only through here. Everything referenced outlives
// the bindings' handlers.
#pragma once

#include "browser_tabs/import_tabs.h"
#include "discovery/icon_source.h"
#include "discovery/running_applications.h"
#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_panel.h"
#include "launching/opener.h"
#include "runtime/main_thread.h"
#include "runtime/runtime.h"
#include "updates/open_update_page.h"
#include "window_layouts/window_system.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

struct PlatformServices {
  folder_selection::BookmarkService& bookmarks;
  discovery::RunningApplicationSource& running_applications;
  discovery::IconSource& icon_source;
  // The opener that launches resources (quillmar-open here).
  launching::Opener& opener;
  // Opens the maker's pages: the shell's opener on the desktop, the command-line opener headless.
  updates::PageOpener& page_opener;
  const browser_tabs::TabHost& tab_host;
  // Desktop services; null in a headless run, where the commands that need them say so.
  runtime::MainThread* main_thread = nullptr;
  folder_selection::FolderPanel* folder_panel = nullptr;
  // The desktop's windows (the quillmar-windows helper here); null where there is none, and the
  // window commands say so.
  window_layouts::WindowSystem* window_system = nullptr;
};

struct Services {
  runtime::Runtime& runtime;
  workspace_access::DatabaseRegistry& databases;
  PlatformServices platform;
};

}  // namespace quillmar::session
