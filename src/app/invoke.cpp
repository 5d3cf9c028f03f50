#include "app/invoke.h"

#include <unistd.h>

#include <future>
#include <iostream>
#include <string>

#include "app/command_bindings.h"
#include "commands/call_limits.h"
#include "commands/dispatcher.h"
#include "runtime/runtime.h"
#include "support/bounded_read.h"
#include "support/display_text.h"
#include "workspace_access/database_preload.h"

namespace quillmar::app {

namespace {

// The command line's status for a usage error (sysexits' EX_USAGE), as for every subcommand.
constexpr int kUsageError = 64;

}  // namespace

int run_invoke(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: quillmar invoke COMMAND [JSON-ARGS | -]\n";
    return kUsageError;
  }
  Json arguments = Json::object();
  if (argc == 4) {
    // "-" reads the arguments from standard input: a large workspace exceeds the kernel's limit
    // for one command-line argument (128 KiB).
    const std::string_view given = argv[3];
    std::string text(given);
    if (given == "-") {
      auto read = bounded_read::read_to_end(STDIN_FILENO, commands::kMaxCallBytes);
      if (const auto* failed = std::get_if<bounded_read::ReadError>(&read)) {
        std::cerr << (failed->failure == bounded_read::Failure::kTooLarge
                          ? std::string(commands::kCallTooLarge)
                          : "Could not read the arguments: " + bounded_read::describe(*failed) +
                                ".")
                  << '\n';
        return 1;
      }
      text = std::move(std::get<std::string>(read));
    }
    auto parsed = json::parse(text);
    if (!parsed.ok()) {
      std::cerr << "The arguments are not valid JSON: " << display_text(parsed.error()) << '\n';
      return 1;
    }
    arguments = std::move(parsed).value();
  }

  workspace_access::DatabaseRegistry databases;
  // As at a desktop start, a database that cannot be opened leaves the registry empty and the
  // database commands report that it is not loaded; why is told only to a command that needed it.
  const auto loaded = workspace_access::preload_workspace_database(databases);

  runtime::Runtime runtime;
  commands::Dispatcher dispatcher(runtime, bind_commands({runtime, databases}));
  std::promise<commands::Reply> replied;
  auto reply = replied.get_future();
  dispatcher.dispatch(argv[2], arguments,
                      [&replied](commands::Reply result) { replied.set_value(std::move(result)); });
  const auto result = reply.get();
  if (!result.ok()) {
    if (!loaded.ok() && result.error() == workspace_access::kNotLoadedMessage) {
      std::cerr << "Could not open the workspace database: " << display_text(loaded.error())
                << '\n';
    }
    // Messages may quote the command's name or arguments: nothing in them reaches the terminal raw.
    std::cerr << display_text(result.error()) << '\n';
    return 1;
  }
  std::cout << json::write_compact(*result) << '\n';
  return 0;
}

}  // namespace quillmar::app
