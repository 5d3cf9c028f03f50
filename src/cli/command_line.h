// Reading a subcommand's words: its flags, its operands, --help, and `--`, after which every word
// is an operand (so names and ids that begin with a hyphen can be given).
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace quillmar::cli {

struct Syntax {
  std::span<const std::string_view> flags;
  std::size_t min_operands = 0;
  std::size_t max_operands = 0;
};

struct CommandLine {
  std::vector<std::string> operands;
  std::set<std::string, std::less<>> flags;
  bool help = false;

  bool has(std::string_view flag) const { return flags.contains(flag); }
};

// `words` are the words after the subcommand's name. The message names the word at fault.
[[nodiscard]] Result<CommandLine> read_command_line(std::string_view command, const Syntax& syntax,
                                                    std::span<const std::string> words);

}  // namespace quillmar::cli
