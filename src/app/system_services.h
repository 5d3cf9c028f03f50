// The platform's services on this system, made once at the top and handed to the command
// bindings as session::PlatformServices: folder bookmarks with their key next to the database,
// running applications and file icons from the desktop's entries, and the opener and tab host
// found beside the program, and the window helper. Headless runs open the maker's pages through the
// command-line opener; the desktop hands in the shell's opener, its main thread and its folder
// panel. Lives as long as every session made from it.
#pragma once

#include "app/command_line_page_opener.h"
#include "browser_tabs/import_tabs.h"
#include "launching/opener_process.h"
#include "platform/linux/bookmark_service_linux.h"
#include "platform/linux/icon_source_linux.h"
#include "platform/linux/running_applications_linux.h"
#include "session/services.h"
#include "window_layouts/process_window_system.h"

namespace quillmar::app {

class SystemServices {
 public:
  SystemServices();
  SystemServices(const SystemServices&) = delete;
  SystemServices& operator=(const SystemServices&) = delete;

  session::PlatformServices headless();
  session::PlatformServices desktop(updates::PageOpener& page_opener,
                                    runtime::MainThread& main_thread,
                                    folder_selection::FolderPanel& folder_panel);

 private:
  platform_linux::LinuxBookmarkService bookmarks_;
  platform_linux::LinuxRunningApplications running_;
  platform_linux::LinuxIconSource icons_;
  launching::ProcessOpener opener_;
  CommandLinePageOpener command_line_pages_;
  browser_tabs::TabHost tab_host_;
  window_layouts::ProcessWindowSystem windows_;
};

}  // namespace quillmar::app
