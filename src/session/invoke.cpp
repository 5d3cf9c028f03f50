#include "session/invoke.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "commands/call_limits.h"
#include "session/headless_session.h"
#include "support/bounded_read.h"
#include "support/display_text.h"

namespace quillmar::session {

namespace {

// The command line's status for a usage error (sysexits' EX_USAGE), as for every subcommand.
constexpr int kUsageError = 64;

}  // namespace

int run_invoke(int argc, char** argv, const PlatformServices& platform) {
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

  // As at a desktop start, a database that cannot be opened leaves the registry empty and the
  // database commands report that it is not loaded; why is told only to a command that needed it.
  const HeadlessSession session(platform, LibraryReport::kWhenNeeded);
  const auto result = session.call(argv[2], arguments);
  if (!result.ok()) {
    // Messages may quote the command's name or arguments: nothing in them reaches the terminal raw.
    std::cerr << display_text(result.error()) << '\n';
    return 1;
  }
  std::cout << result->text() << '\n';
  return 0;
}

}  // namespace quillmar::session
