// The desktop `run`: assembles the application in the documented start-up order and hands the
// main thread to the shell's run loop.
#include "app/run.h"

#include <iostream>

#include "app/command_bindings.h"
#include "commands/dispatcher.h"
#include "platform/linux/gtk_folder_panel.h"
#include "platform/linux/system_opener.h"
#include "platform/shell/application_shell.h"
#include "platform/shell/bring_forward.h"
#include "platform/shell/shell_configuration.h"
#include "runtime/runtime.h"
#include "support/process.h"
#include "support/startup_marks.h"
#include "workspace_access/database_preload.h"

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
  shell.register_deep_links({"quillmar"});
  // 3. The opener: addresses the page may not show go to the system.
  shell.register_opener(platform::open_with_system);
  // 4. The workspace database, opened and migrated now. A failure leaves the registry empty and
  // the database commands answer that it is not loaded.
  workspace_access::DatabaseRegistry databases;
  if (auto loaded = workspace_access::preload_workspace_database(databases); !loaded.ok()) {
    std::cerr << "Could not open the workspace database: " << loaded.error() << '\n';
  }
  startup_marks::mark("database open");
  // 5. Shared state for the commands, and the platform services they are handed.
  runtime::Runtime runtime;
  platform::GtkFolderPanel folder_panel([&shell] { return shell.main_gtk_window(); });
  Services services{runtime, databases};
  services.main_thread = &shell.main_thread();
  services.folder_panel = &folder_panel;
  ShellPageOpener page_opener;
  services.page_opener = &page_opener;
  const commands::Dispatcher dispatcher(runtime, bind_commands(services));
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
          reply(json::write_compact(*result));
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
