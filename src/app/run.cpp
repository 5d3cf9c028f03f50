// The desktop `run`: assembles the application in the documented start-up order and hands the
// main thread to the shell's run loop.
#include "app/run.h"

#include <iostream>

#include "app/system_services.h"
#include "commands/dispatcher.h"
#include "platform/linux/gtk_folder_panel.h"
#include "platform/linux/system_opener.h"
#include "platform/shell/application_shell.h"
#include "platform/shell/bring_forward.h"
#include "platform/shell/shell_configuration.h"
#include "runtime/runtime.h"
#include "session/command_bindings.h"
#include "session/first_screen_store.h"
#include "session/list_workspaces.h"
#include "session/open_library.h"
#include "support/process.h"
#include "support/startup_marks.h"
#include "workspace_access/database_location.h"

namespace quillmar::app {
namespace {

#ifdef QUILLMAR_DEV_SERVER
constexpr bool kDevServer = true;
#else
constexpr bool kDevServer = false;
#endif

// Exit status when the configuration cannot be built.
constexpr int kConfigurationFailed = 101;

// The maker's pages go through the same system opener the shell hands links to.
class ShellPageOpener final : public updates::PageOpener {
 public:
  Status open(const std::string& address) override { return platform::open_with_system(address); }
};

}  // namespace

int run(int argc, char** argv) {
  // 1. The application builder of the shell.
  shell::ApplicationShell shell;
  // 2. Deep links of the program's scheme.
  shell.register_deep_links({shell::kLinkScheme});
  // 3. The opener: addresses the page may not show go to the system.
  shell.register_opener(platform::open_with_system);
  // 4. The workspace database, opened and migrated now. A failure leaves the registry empty and
  // the database commands answer that it is not loaded.
  workspace_access::DatabaseRegistry databases;
  (void)session::open_library(databases, session::LibraryReport::kAtOnce);
  startup_marks::mark("database open");
  // The library's list comes with the page, so that its first paint needs no round trip. A
  // library that cannot be listed is asked for as usual, and the answer says why.
  if (auto listed = session::list_workspaces(databases); listed.ok()) {
    std::string text = std::move(*listed).text();
    // The screen the page drew last time is painted before the page's script has run, when it
    // shows this very list.
    if (const auto folder = workspace_access::configuration_folder(); folder.ok()) {
      if (auto markup =
              session::remembered_first_screen(session::first_screen_file(*folder), text)) {
        shell.set_first_screen(std::move(*markup));
      }
    }
    shell.set_early_reply({"list_workspaces", std::move(text)});
  }
  // 5. Shared state for the commands, and the platform services they are handed.
  SystemServices system;
  platform::GtkFolderPanel folder_panel([&shell] { return shell.main_gtk_window(); });
  ShellPageOpener page_opener;
  runtime::Runtime runtime;
  const commands::Dispatcher dispatcher(
      runtime,
      session::bind_commands(
          {runtime, databases, system.desktop(page_opener, shell.main_thread(), folder_panel)}));
  // 6. The start-up hook (registers the opened-link handler) and the command dispatcher.
  shell.set_startup_hook([](shell::ApplicationShell& started) {
    started.on_opened_links([&started](const std::vector<std::string>&) {
      shell::bring_forward(started.main_window(), std::cerr);
    });
  });
  shell.set_invoke_handler(
      [&dispatcher](std::string_view command, const Json& arguments, shell::ReplyCallback reply) {
        dispatcher.dispatch(command, arguments, [reply = std::move(reply)](commands::Reply result) {
          if (!result.ok()) {
            reply(result.take_error());
            return;
          }
          reply(std::move(*result).text());
        });
      });
  // 7. The configuration, and the run loop, which owns the main thread from here on.
  auto configuration = shell::build_configuration(kDevServer);
  if (!configuration.ok()) {
    std::cerr << "Quillmar cannot start: " << configuration.error() << '\n';
    return kConfigurationFailed;
  }
  const int status = shell.run(argc, argv, *configuration);
  // The loop has ended and the main thread has destroyed the work it did not run. Stop the
  // runtime while the dispatcher and the services its tasks use still live: queued calls are
  // answered without running, running ones are waited for, and the helper programs they wait on
  // (a hung opener has a minute) are stopped first, so that quitting is never held up.
  process::stop_all_programs();
  runtime.stop();
  return status;
}

}  // namespace quillmar::app
