/*
 * Turns names and argument lists into the text that follows the equals sign in a desktop entry. A
 * name has its control characters replaced and then its backslashes doubled. A command line is
 * built argument by argument with quoting, and the same doubling then runs over the finished line.
 */
#include "pinned_entries/desktop_entry_format.h"

#include "support/text.h"
#include "support/utf8.h"

namespace quillmar::pinned_entries {
namespace {

// The string-value escapes, applied after the Exec quoting (readers undo them first).
std::string escape_backslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string quote_argument(std::string_view argument) {
  std::string out = "\"";
  for (const char c : argument) {
    // A backslash added here is doubled later by exec_value, so a\b ends up with four backslashes
    // and a quote with two in front of it.
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace

std::string string_value(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) {
    const auto scalar = decoder.scalar();
    if (decoder.valid() && text::is_control_character(scalar)) {
      out += ' ';
    } else {
      out.append(text.substr(decoder.offset(), decoder.length()));
    }
  }
  out = escape_backslashes(out);
  // Runs after the doubling, which would otherwise turn \s into \\s. Replacing the first space is
  // enough, since the value then no longer starts with white space.
  if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
  return out;
}

Result<std::string> exec_value(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& argument : arguments) {
    if (text::has_control_character(argument)) {
      return Error{"A desktop entry cannot run an argument that contains a control character."};
    }
    if (!line.empty()) line += ' ';
    line += quote_argument(argument);
  }
  return escape_backslashes(line);
}

}  // namespace quillmar::pinned_entries
