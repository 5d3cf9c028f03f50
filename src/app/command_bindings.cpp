/*
 * Builds the table from command names to closures that a dispatcher calls. A closure passes the
 * call's arguments to the feature's function and turns the result or error into a Reply. The
 * runtime and the database registry are captured by reference and must outlive the table, while
 * services made here are held through shared pointers copied into the closures that use them.
 */
#include "app/command_bindings.h"

#include <memory>

#include "browser_tabs/authorize_firefox.h"
#include "browser_tabs/import_tabs.h"
#include "folder_selection/folder_commands.h"
#include "folder_selection/refresh_folder_bookmarks.h"
#include "launching/launch_workspace.h"
#include "launching/opener_process.h"
#include "launching/validate_resources.h"
#include "pinned_entries/pinned_entry.h"
#include "platform/linux/bookmark_service_linux.h"
#include "support/build_info.h"
#include "updates/check_app_updates.h"
#include "workspace_access/database_location.h"
#include "workspace_access/resource_stage.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::app {
namespace {

using commands::Arguments;
using commands::Handler;
using commands::Reply;

// Turns a Status into the null reply of commands that return nothing.
Reply null_or_error(const Status& status) {
  if (!status.ok()) return status.take_error();
  return OrderedJson();
}

// The Linux bookmark service, its key next to the database. Without a configuration folder there
// is no key: scoped bookmarks then cannot be made or read, plain ones still work.
std::shared_ptr<folder_selection::BookmarkService> linux_bookmarks() {
  const auto folder = workspace_access::configuration_folder();
  return std::make_shared<platform_linux::LinuxBookmarkService>(
      folder.ok() ? platform_linux::bookmark_key_file(*folder) : std::filesystem::path());
}

// The returned closure holds references only, so the runtime and the bookmark service must outlive
// it. It takes the workspace by value and moves it through the steps, leaving the caller's copy
// unchanged.
workspace_access::ResourceStage resource_stage(runtime::Runtime& runtime,
                                               folder_selection::BookmarkService& bookmarks) {
  return [&runtime, &bookmarks](Json workspace) {
    const workspace_access::ResourceStageSteps steps{
        [](const workspace_access::SavedResources& resources) {
          // A workspace whose three lists are all empty may still be saved.
          return launching::validate_resources(resources.applications, resources.websites,
                                               resources.folders, /*empty_allowed=*/true);
        },
        [&bookmarks](Json value) {
          return folder_selection::refresh_folder_bookmarks(bookmarks, std::move(value));
        }};
    return workspace_access::run_resource_stage(std::move(workspace), steps, runtime);
  };
}

// The maker's pages opened by the command-line opener (quillmar-open), for runs without a shell.
class CommandLinePageOpener final : public updates::PageOpener {
 public:
  Status open(const std::string& address) override {
    auto ran = opener_.run({address});
    // Two failures are kept apart: a run that yields no result passes on its own error, while a
    // program that ran but did not succeed is reported by its exit status.
    if (!ran.ok()) return ran.take_error();
    if (!ran->status.success()) return Error{"The opener exited with " + ran->status.describe()};
    return {};
  }

 private:
  launching::ProcessOpener opener_{launching::opener_program()};
};

}  // namespace

commands::HandlerMap bind_commands(Services services) {
  // The Services struct is a by-value copy that ends with this call. Capturing these local
  // references by reference binds the handlers to the runtime and registry themselves, so they
  // stay valid after the return; capturing the struct by reference would leave them dangling.
  auto& databases = services.databases;
  auto& runtime = services.runtime;
  std::shared_ptr<folder_selection::BookmarkService> owned_bookmarks;
  if (services.bookmarks == nullptr) owned_bookmarks = linux_bookmarks();
  // Handlers keep the service they made alive; a service handed in outlives the handlers.
  folder_selection::BookmarkService& bookmarks =
      services.bookmarks != nullptr ? *services.bookmarks : *owned_bookmarks;
  commands::HandlerMap handlers;
  handlers["list_workspaces"] = Handler{[&databases](const Arguments&) -> Reply {
    auto workspaces = workspace_access::list_workspaces(databases);
    if (!workspaces.ok()) return workspaces.take_error();
    return json::to_ordered(*workspaces);
  }};
  // The stage knows the bookmark service only by reference, so owned_bookmarks is captured beside
  // it although the body never names it. It is null, and harmless, when the service was handed in.
  handlers["save_workspace"] = Handler{[&databases, stage = resource_stage(runtime, bookmarks),
                                        owned_bookmarks](const Arguments& arguments) -> Reply {
    const auto& workspace = arguments.value("workspace");
    auto saved = workspace_access::save_workspace(databases, workspace, stage);
    // The pinned entries follow only a successful save, and they get the workspace as the caller
    // sent it, not the value that came out of the stage.
    if (saved.ok()) pinned_entries::after_workspace_saved(workspace);
    return null_or_error(saved);
  }};
  handlers["remove_workspace"] = Handler{[&databases](const Arguments& arguments) -> Reply {
    const auto& id = arguments.string("workspaceId");
    auto removed = workspace_access::remove_workspace(databases, id);
    if (removed.ok()) pinned_entries::after_workspace_removed(id);
    return null_or_error(removed);
  }};
  handlers["inspect_folders"] =
      Handler{[&runtime, &bookmarks, owned_bookmarks](const Arguments& arguments) -> Reply {
                return folder_selection::inspect_folders(arguments, runtime, bookmarks);
              },
              folder_selection::check_inspect_folders_arguments};
  // The main thread and panel pointers are copied as they stand and may be null; no check is made
  // here, so select_folders must cope with that.
  handlers["select_folders"] = Handler{
      [&runtime, &bookmarks, owned_bookmarks, main_thread = services.main_thread,
       panel = services.folder_panel](const Arguments& arguments) -> Reply {
        return folder_selection::select_folders(arguments, runtime, main_thread, panel, bookmarks);
      },
      folder_selection::check_select_folders_arguments};
  // One opener is made when the commands are bound and shared by every launch. Holding it by
  // pointer gives the const lambda a non-const object to pass on.
  handlers["launch_workspace"] =
      Handler{[&runtime, &databases, &bookmarks, owned_bookmarks,
               opener = std::make_shared<launching::ProcessOpener>(launching::opener_program())](
                  const Arguments& arguments) -> Reply {
        auto results = launching::launch_workspace(launching::read_params(arguments),
                                                   {runtime, databases, *opener, bookmarks});
        if (!results.ok()) return results.take_error();
        return launching::to_json(*results);
      }};
  // The host program is looked up once, at binding, not at each import.
  handlers["import_browser_tabs"] =
      Handler{[&runtime, host = browser_tabs::TabHost{browser_tabs::tab_host_program()}](
                  const Arguments& arguments) -> Reply {
        return browser_tabs::import_browser_tabs(arguments, runtime, host);
      }};
  handlers["authorize_firefox_tabs"] =
      Handler{[&runtime, main_thread = services.main_thread,
               panel = services.folder_panel](const Arguments&) -> Reply {
        return browser_tabs::authorize_firefox_tabs(runtime, main_thread, panel);
      }};
  handlers["check_app_updates"] = Handler{[&runtime](const Arguments&) -> Reply {
    return updates::check_app_updates(runtime, updates::built_in_update_service());
  }};
  std::shared_ptr<updates::PageOpener> owned_page_opener;
  if (services.page_opener == nullptr) {
    owned_page_opener = std::make_shared<CommandLinePageOpener>();
  }
  // The reference binds to whichever opener is in use, without copying it. The shared pointer
  // captured after it keeps an opener made here alive as long as the handler.
  handlers["open_update_page"] = Handler{
      [&page_opener = services.page_opener != nullptr ? *services.page_opener : *owned_page_opener,
       owned_page_opener](const Arguments& arguments) -> Reply {
        // The caller chooses only the page; the site comes from the build, not from the arguments.
        return null_or_error(
            updates::open_update_page(arguments.string("page"), build_info::kWebsite, page_opener));
      }};
  return handlers;
}

}  // namespace quillmar::app
