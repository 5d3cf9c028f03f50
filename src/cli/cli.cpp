/*
 * Turns argv into an exit status, or into nullopt when the first word is not one handled here. The
 * version and help words are answered first; other words are looked up in a table that pairs a
 * name with its syntax and handler. The words after the name are parsed against that syntax, and
 * the handler runs only if parsing succeeds and help was not asked for.
 */
#include "cli/cli.h"

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

// Syntax keeps only a span over its flags, so these arrays must live as long as the table that
// refers to them.
constexpr std::string_view kListFlags[] = {"--json"};
constexpr std::string_view kImportFlags[] = {"--replace"};
constexpr std::string_view kExportFlags[] = {"--skip-damaged"};

struct Subcommand {
  std::string_view name;
  Syntax syntax;
  int (*run)(const CommandLine&, const CommandLineServices&);
};

// The inner braces give the accepted flags, then the least and the most operands: export takes 0
// or 1, layout exactly 2.
const std::array kSubcommands = {
    Subcommand{"list", {kListFlags, 0, 0}, run_list},
    Subcommand{"launch", {{}, 1, 1}, run_launch},
    Subcommand{"pin", {{}, 1, 1}, run_pin},
    Subcommand{"unpin", {{}, 1, 1}, run_unpin},
    Subcommand{"export", {kExportFlags, 0, 1}, run_export},
    Subcommand{"import", {kImportFlags, 1, 1}, run_import},
    Subcommand{"layout", {{}, 2, 2}, run_layout},
    Subcommand{"close", {{}, 1, 1}, run_close},
};

const Subcommand* find(std::string_view name) {
  for (const auto& subcommand : kSubcommands) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

int print(std::ostream& out, const std::string& text, int status) {
  out << text;
  return status;
}

// `quillmar help [COMMAND]`
int run_help(const std::vector<std::string>& words) {
  if (words.empty()) return print(std::cout, texts::program_help(), kSucceeded);
  const auto help = texts::command_help(words.front());
  // Empty help text marks an unknown command. Words after the first are ignored.
  if (help.empty())
    return print(std::cerr, texts::unknown_command(words.front()) + "\n", kUsageError);
  return print(std::cout, help, kSucceeded);
}

}  // namespace

int failed(const std::string& message) { return print(std::cerr, message + "\n", kFailed); }

std::optional<int> run_command_line(int argc, char** argv, const CommandLineServices& services) {
  if (argc < 2) return std::nullopt;
  const std::string_view word = argv[1];
  // With argc 2 both ends are equal and words is empty; the argc check above keeps argv + 2 from
  // passing argv + argc.
  const std::vector<std::string> words(argv + 2, argv + argc);
  if (word == "--version") return print(std::cout, texts::version(), kSucceeded);
  if (word == "--help" || word == "-h") return print(std::cout, texts::program_help(), kSucceeded);
  if (word == "help") return run_help(words);
  const auto* subcommand = find(word);
  if (subcommand == nullptr) return std::nullopt;
  const auto line = read_command_line(word, subcommand->syntax, words);
  if (!line.ok()) {
    return print(std::cerr, line.error() + "\n" + texts::help_hint(word) + "\n", kUsageError);
  }
  // Must come before the run: with help set the operand count was not checked, and run_close, for
  // one, reads operands.front().
  if (line->help) return print(std::cout, texts::command_help(word), kSucceeded);
  return subcommand->run(*line, services);
}

}  // namespace quillmar::cli
