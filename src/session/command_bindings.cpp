#include "session/command_bindings.h"

#include <memory>

#include "browser_tabs/authorize_firefox_tabs.h"
#include "browser_tabs/import_browser_tabs.h"
#include "discovery/application_icon.h"
#include "discovery/detect_running_applications.h"
#include "discovery/discover_applications.h"
#include "discovery/list_open_with_applications.h"
#include "folder_selection/inspect_folders.h"
#include "folder_selection/select_folders.h"
#include "launching/launch_workspace.h"
#include "resource_artwork/folder_icon.h"
#include "resource_artwork/website_icon.h"
#include "session/first_screen_store.h"
#include "session/folder_request_arguments.h"
#include "session/list_workspaces.h"
#include "session/remember_first_screen.h"
#include "session/remove_workspace.h"
#include "session/save_workspace.h"
#include "support/build_info.h"
#include "updates/check_app_updates.h"
#include "window_layouts/capture_window_layout.h"
#include "window_layouts/close_workspace.h"
#include "window_layouts/window_layout_support.h"
#include "workspace_access/database_location.h"

namespace quillmar::session {
namespace {

using commands::Arguments;
using commands::Handler;
using commands::Reply;

// The parameters of a command without arguments.
struct NoParams {};

// Turns a Status into the null reply of commands that return nothing.
Reply reply_of(const Status& status) {
  if (!status.ok()) return status.take_error();
  return OrderedJson();
}
Reply reply_of(Reply reply) { return reply; }
Reply reply_of(Result<OrderedJson> result) {
  if (!result.ok()) return result.take_error();
  return std::move(result).value();
}

// A row of the table whose reader cannot fail once the table's types have been checked.
template <class Params, class Run>
Handler bind(Params (*read)(const Arguments&), Run run) {
  return Handler{[read, run = std::move(run)](const Arguments& arguments) -> Reply {
    return reply_of(run(read(arguments)));
  }};
}

// A row whose reader checks more than the table (the records inside an array): the dispatcher
// runs it before the command's task starts, so a malformed call is refused at once.
template <class Params, class Run>
Handler bind(Result<Params> (*read)(const Arguments&), Run run) {
  return Handler{[read, run = std::move(run)](const Arguments& arguments) -> Reply {
                   auto params = read(arguments);
                   if (!params.ok()) return params.take_error();
                   return reply_of(run(std::move(params).value()));
                 },
                 [read](const Arguments& arguments) -> Status {
                   auto params = read(arguments);
                   if (!params.ok()) return params.take_error();
                   return {};
                 }};
}

// The readers: each command's arguments, already checked against the table, into its parameters.
NoParams no_arguments(const Arguments&) { return {}; }

SaveWorkspaceParams read_save_workspace(const Arguments& arguments) {
  return {arguments.value("workspace")};
}

RemoveWorkspaceParams read_remove_workspace(const Arguments& arguments) {
  return {arguments.string("workspaceId")};
}

launching::Params read_launch_workspace(const Arguments& arguments) {
  return {arguments.string("workspaceId")};
}

discovery::ApplicationIconParams read_application_icon(const Arguments& arguments) {
  return {arguments.string("id")};
}

resource_artwork::FolderIconParams read_folder_icon(const Arguments& arguments) {
  return {{arguments.string("path"), arguments.optional_string("bookmark"),
           arguments.optional_boolean("securityScoped").value_or(false)}};
}

resource_artwork::WebsiteIconParams read_website_icon(const Arguments& arguments) {
  return {arguments.string("url"), arguments.optional_string("favicon")};
}

Result<folder_selection::InspectFoldersParams> read_inspect_folders(const Arguments& arguments) {
  auto folders = read_folder_request_argument(arguments, "inspect_folders", "folders");
  if (!folders.ok()) return folders.take_error();
  return folder_selection::InspectFoldersParams{std::move(folders).value()};
}

Result<folder_selection::SelectFoldersParams> read_select_folders(const Arguments& arguments) {
  auto existing = read_folder_request_argument(arguments, "select_folders", "existing");
  if (!existing.ok()) return existing.take_error();
  return folder_selection::SelectFoldersParams{std::move(existing).value()};
}

browser_tabs::ImportBrowserTabsParams read_import_browser_tabs(const Arguments& arguments) {
  return {arguments.string("browserId")};
}

discovery::ListOpenWithParams read_list_open_with_applications(const Arguments& arguments) {
  return {arguments.string("kind")};
}

updates::OpenUpdatePageParams read_open_update_page(const Arguments& arguments) {
  return {arguments.string("page")};
}

window_layouts::CaptureParams read_capture_window_layout(const Arguments& arguments) {
  return {arguments.string("workspaceId")};
}

RememberFirstScreenParams read_remember_first_screen(const Arguments& arguments) {
  return {arguments.string("markup"), arguments.value("workspaces")};
}

window_layouts::CloseParams read_close_workspace(const Arguments& arguments) {
  return {arguments.string("workspaceId")};
}

}  // namespace

commands::HandlerMap bind_commands(const Services& services) {
  auto& runtime = services.runtime;
  auto& databases = services.databases;
  auto& bookmarks = services.platform.bookmarks;
  auto& opener = services.platform.opener;
  auto& page_opener = services.platform.page_opener;
  auto& tab_host = services.platform.tab_host;
  auto& running = services.platform.running_applications;
  auto* main_thread = services.platform.main_thread;
  auto* panel = services.platform.folder_panel;
  auto* windows = services.platform.window_system;
  // The catalogue and the one icon cache for application and folder icons live as long as the
  // handlers; the catalogue starts empty.
  const auto catalog = std::make_shared<discovery::ApplicationCatalog>();
  const auto icons = std::make_shared<discovery::IconCache>(services.platform.icon_source);
  const discovery::DiscoveryServices discovery_services{runtime, running, *catalog};

  commands::HandlerMap handlers;
  handlers["list_workspaces"] =
      bind(no_arguments, [&databases](NoParams) { return list_workspaces(databases); });
  handlers["save_workspace"] =
      bind(read_save_workspace, [&runtime, &databases, &bookmarks](const SaveWorkspaceParams& p) {
        return save_workspace(p, runtime, databases, bookmarks);
      });
  handlers["remove_workspace"] =
      bind(read_remove_workspace,
           [&databases](const RemoveWorkspaceParams& p) { return remove_workspace(p, databases); });
  handlers["inspect_folders"] =
      bind(read_inspect_folders, [&runtime, &bookmarks](folder_selection::InspectFoldersParams p) {
        return folder_selection::inspect_folders(std::move(p), runtime, bookmarks);
      });
  handlers["select_folders"] =
      bind(read_select_folders,
           [&runtime, &bookmarks, main_thread, panel](folder_selection::SelectFoldersParams p) {
             return folder_selection::select_folders(std::move(p), runtime, main_thread, panel,
                                                     bookmarks);
           });
  handlers["launch_workspace"] = bind(
      read_launch_workspace,
      [&runtime, &databases, &opener, &bookmarks, windows](const launching::Params& p) -> Reply {
        auto results =
            launching::launch_workspace(p, {runtime, databases, opener, bookmarks, windows});
        if (!results.ok()) return results.take_error();
        return launching::to_json(*results);
      });
  handlers["import_browser_tabs"] =
      bind(read_import_browser_tabs,
           [&runtime, &tab_host](const browser_tabs::ImportBrowserTabsParams& p) {
             return browser_tabs::import_browser_tabs(p, runtime, tab_host);
           });
  handlers["authorize_firefox_tabs"] = bind(no_arguments, [&runtime, main_thread, panel](NoParams) {
    return browser_tabs::authorize_firefox_tabs(runtime, main_thread, panel);
  });
  handlers["check_app_updates"] = bind(no_arguments, [&runtime](NoParams) {
    return updates::check_app_updates(runtime, updates::built_in_update_service());
  });
  handlers["open_update_page"] =
      bind(read_open_update_page, [&page_opener](const updates::OpenUpdatePageParams& p) {
        return updates::open_update_page(p, build_info::kWebsite, page_opener);
      });
  handlers["discover_applications"] = bind(no_arguments, [discovery_services, catalog](NoParams) {
    return discovery::discover_applications(discovery_services);
  });
  handlers["detect_running_applications"] =
      bind(no_arguments, [discovery_services, catalog](NoParams) {
        return discovery::detect_running_applications(discovery_services);
      });
  handlers["list_open_with_applications"] =
      bind(read_list_open_with_applications,
           [discovery_services, catalog](const discovery::ListOpenWithParams& p) {
             return discovery::list_open_with_applications(p, discovery_services);
           });
  handlers["application_icon"] = bind(
      read_application_icon, [&runtime, catalog, icons](const discovery::ApplicationIconParams& p) {
        return discovery::application_icon(p, runtime, *catalog, *icons);
      });
  handlers["folder_icon"] = bind(
      read_folder_icon, [&runtime, &bookmarks, icons](const resource_artwork::FolderIconParams& p) {
        return resource_artwork::folder_icon(p, runtime, bookmarks, *icons);
      });
  handlers["website_icon"] =
      bind(read_website_icon, [&runtime](const resource_artwork::WebsiteIconParams& p) {
        return resource_artwork::website_icon(p, runtime);
      });
  handlers["window_layout_support"] = bind(no_arguments, [&runtime, windows](NoParams) {
    return window_layouts::window_layout_support(runtime, windows);
  });
  handlers["capture_window_layout"] =
      bind(read_capture_window_layout,
           [&runtime, &databases, windows](const window_layouts::CaptureParams& p) {
             return window_layouts::capture_window_layout(p, runtime, databases, windows);
           });
  handlers["close_workspace"] = bind(
      read_close_workspace, [&runtime, &databases, windows](const window_layouts::CloseParams& p) {
        return window_layouts::close_workspace(p, runtime, databases, windows);
      });
  handlers["remember_first_screen"] =
      bind(read_remember_first_screen, [&databases](const RememberFirstScreenParams& p) -> Status {
        auto folder = workspace_access::configuration_folder();
        if (!folder.ok()) return folder.take_error();
        return remember_first_screen(p, databases, first_screen_file(*folder));
      });
  return handlers;
}

}  // namespace quillmar::session
