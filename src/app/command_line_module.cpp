// The command-line module: `quillmar invoke`, the subcommands, `help`, `--help`, `--version` and
// the desktop's search providers (`--search-provider`), with the whole backend behind them and
// without GTK or the web engine.
#include <string_view>

#include "app/desktop_notifications.h"
#include "app/program_modules.h"
#include "app/search_providers.h"
#include "app/stray_failures.h"
#include "app/system_services.h"
#include "cli/cli.h"
#include "session/invoke.h"

namespace {

int run(int argc, char** argv) {
  quillmar::app::SystemServices system;
  const auto platform = system.headless();
  if (argc >= 2 && std::string_view(argv[1]) == "invoke")
    return quillmar::session::run_invoke(argc, argv, platform);
  if (argc == 2 && std::string_view(argv[1]) == quillmar::app::kSearchProviderOption)
    return quillmar::app::run_search_providers(platform);
  quillmar::app::DesktopNotifications notifications;
  if (auto status = quillmar::cli::run_command_line(argc, argv, {platform, notifications}))
    return *status;
  return quillmar::app::kNotACommandLine;
}

}  // namespace

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) int quillmar_run_command_line(int argc,
                                                                                char** argv) {
  return quillmar::app::reporting_stray_failures([&] { return run(argc, argv); });
}
