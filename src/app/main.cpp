// The quillmar executable: `quillmar invoke ...` runs one command headless, the command line's
// subcommands (`quillmar list`, `launch`, ...) run without a window; anything else starts the
// desktop application (program_modules.h: each comes as a module of its own).
#include <iostream>
#include <string>
#include <string_view>

#include "app/desktop_start.h"
#include "app/program_modules.h"
#include "app/stray_failures.h"
#include "support/startup_marks.h"

namespace {

// Arguments only the application takes: no start, a link, or one of its own options. Anything
// else is offered to the command line first, which declines what is not its own.
bool only_for_the_application(int argc, char** argv) {
  if (argc < 2) return true;
  const std::string_view first = argv[1];
  return first.starts_with("quillmar:") || first == "--automation" ||
         first.starts_with("--screenshot");
}

int run_program(int argc, char** argv) {
  if (!only_for_the_application(argc, argv)) {
    std::string failure;
    const auto run = quillmar::app::load_module_entry(
        quillmar::app::kCommandLineModuleFile, quillmar::app::kCommandLineRunSymbol, failure);
    if (run == nullptr) {
      std::cerr << "error while running Quillmar: cannot load the command-line module: " << failure
                << '\n';
      return 1;
    }
    if (const int status = run(argc, argv); status != quillmar::app::kNotACommandLine)
      return status;
  }
  return quillmar::app::start_desktop(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  quillmar::startup_marks::mark("main");
  return quillmar::app::reporting_stray_failures([&] { return run_program(argc, argv); });
}
