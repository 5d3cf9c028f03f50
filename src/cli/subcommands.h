// The subcommands of the command line, each in its own file; `cli.cpp` reads their words. Each
// prints its lines on standard output, its failures on standard error, and returns the exit status.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "cli/command_line_services.h"

namespace quillmar::cli {

enum ExitStatus : int {
  kSucceeded = 0,
  kFailed = 1,
  // Some of the work was done: resources that did not open, workspaces that were not imported,
  // windows that stayed open.
  kPartlyFailed = 2,
  kUsageError = 64,
};

// Prints `message` on standard error and returns kFailed.
int failed(const std::string& message);

int run_list(const CommandLine& line, const CommandLineServices& services);
int run_launch(const CommandLine& line, const CommandLineServices& services);
int run_pin(const CommandLine& line, const CommandLineServices& services);
int run_unpin(const CommandLine& line, const CommandLineServices& services);
int run_export(const CommandLine& line, const CommandLineServices& services);
int run_import(const CommandLine& line, const CommandLineServices& services);
int run_layout(const CommandLine& line, const CommandLineServices& services);
int run_close(const CommandLine& line, const CommandLineServices& services);

}  // namespace quillmar::cli
