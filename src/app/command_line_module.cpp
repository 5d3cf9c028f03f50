// The command-line module: `quillmar invoke`, the subcommands, `help`, `--help` and `--version`,
// with the whole backend behind them and without GTK or the web engine.
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

#include "app/invoke.h"
#include "app/program_modules.h"
#include "cli/cli.h"

namespace {

int run(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "invoke")
    return quillmar::app::run_invoke(argc, argv);
  if (auto status = quillmar::cli::run_command_line(argc, argv)) return *status;
  return quillmar::app::kNotACommandLine;
}

}  // namespace

// The one place where a failure nothing below expected (memory exhausted, a library's exception)
// becomes a message and a failed exit instead of an abort.
extern "C" __attribute__((visibility("default"))) int quillmar_run_command_line(int argc,
                                                                                char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "error while running Quillmar: there is not enough memory for this command\n";
  } catch (const std::exception& error) {
    std::cerr << "error while running Quillmar: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "error while running Quillmar: the command failed unexpectedly\n";
  }
  return 1;
}
