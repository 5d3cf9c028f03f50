#include "app/system_services.h"

#include "workspace_access/database_location.h"

namespace quillmar::app {
namespace {

// The bookmark key lives next to the database. Without a configuration folder there is no key:
// scoped bookmarks then cannot be made or read, plain ones still work.
std::filesystem::path bookmark_key() {
  const auto folder = workspace_access::configuration_folder();
  return folder.ok() ? platform_linux::bookmark_key_file(*folder) : std::filesystem::path();
}

}  // namespace

SystemServices::SystemServices()
    : bookmarks_(bookmark_key()),
      opener_(launching::opener_program()),
      tab_host_{browser_tabs::tab_host_program()},
      windows_(window_layouts::windows_program()) {}

session::PlatformServices SystemServices::headless() {
  return {bookmarks_, running_, icons_,  opener_,  command_line_pages_,
          tab_host_,  nullptr,  nullptr, &windows_};
}

session::PlatformServices SystemServices::desktop(updates::PageOpener& page_opener,
                                                  runtime::MainThread& main_thread,
                                                  folder_selection::FolderPanel& folder_panel) {
  return {bookmarks_, running_,     icons_,        opener_,  page_opener,
          tab_host_,  &main_thread, &folder_panel, &windows_};
}

}  // namespace quillmar::app
