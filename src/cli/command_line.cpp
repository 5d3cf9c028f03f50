/*
 * Sorts the words in one pass into operands, flags and a help request, then checks the operand
 * count. An unknown option ends the pass at once, so it is reported even beside --help.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "cli/texts.h"

namespace quillmar::cli {

Result<CommandLine> read_command_line(std::string_view command, const Syntax& syntax,
                                      std::span<const std::string> words) {
  CommandLine line;
  bool options_ended = false;
  for (const auto& word : words) {
    // options_ended is tested first, so a second -- becomes an operand.
    if (options_ended || word == "-" || !word.starts_with('-')) {
      line.operands.push_back(word);
    } else if (word == "--") {
      options_ended = true;
    } else if (word == "--help" || word == "-h") {
      line.help = true;
    } else if (std::ranges::find(syntax.flags, word) != syntax.flags.end()) {
      line.flags.insert(word);
    } else {
      return Error{texts::unknown_option(command, word)};
    }
  }
  if (line.help) return line;
  if (line.operands.size() < syntax.min_operands) return Error{texts::missing_operand(command)};
  if (line.operands.size() > syntax.max_operands) {
    // With a maximum of 1 and operands a and b, index 1 names b, the first one too many.
    return Error{texts::extra_operand(command, line.operands[syntax.max_operands])};
  }
  return line;
}

}  // namespace quillmar::cli
