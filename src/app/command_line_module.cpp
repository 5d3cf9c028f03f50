// The command-line module: `quillmar invoke`, the subcommands, `help`, `--help`, `--version` and
// the desktop's search providers (`--search-provider`), with the whole backend behind them and
// without GTK or the web engine.
#include <string_view>

#include "app/invoke.h"
#include "app/program_modules.h"
#include "app/search_providers.h"
#include "app/stray_failures.h"
#include "cli/cli.h"

namespace {

int run(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "invoke")
    return quillmar::app::run_invoke(argc, argv);
  if (argc == 2 && std::string_view(argv[1]) == quillmar::app::kSearchProviderOption)
    return quillmar::app::run_search_providers();
  if (auto status = quillmar::cli::run_command_line(argc, argv)) return *status;
  return quillmar::app::kNotACommandLine;
}

}  // namespace

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) int quillmar_run_command_line(int argc,
                                                                                char** argv) {
  return quillmar::app::reporting_stray_failures([&] { return run(argc, argv); });
}
