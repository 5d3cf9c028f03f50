// The command line beside the window: `quillmar list | launch | pin | unpin | export | import |
// layout | close`,
// `help`, `--help` and `--version`. Every subcommand runs the backend's commands through the same
// bindings and dispatcher as the window; none needs a display or a running Quillmar.
#pragma once

#include <optional>

#include "cli/command_line_services.h"

namespace quillmar::cli {

// The exit status when argv[1] is one of the words above; nullopt for anything else (the window
// or `quillmar invoke`). The subcommands use `services`.
std::optional<int> run_command_line(int argc, char** argv, const CommandLineServices& services);

}  // namespace quillmar::cli
