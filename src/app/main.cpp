// The quillmar executable: `quillmar invoke ...` runs one command headless, the command line's
// subcommands (`quillmar list`, `launch`, ...) run without a window; anything else starts the
// desktop application.
#include <string_view>

#include "app/desktop_start.h"
#include "app/invoke.h"
#include "cli/cli.h"
#include "support/startup_marks.h"

int main(int argc, char** argv) {
  quillmar::startup_marks::mark("main");
  if (argc >= 2 && std::string_view(argv[1]) == "invoke") {
    return quillmar::app::run_invoke(argc, argv);
  }
  if (auto status = quillmar::cli::run_command_line(argc, argv)) return *status;
  return quillmar::app::start_desktop(argc, argv);
}
