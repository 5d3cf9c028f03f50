#include "cli/man_page.h"

#include "cli/texts.h"
#include "support/build_info.h"

namespace quillmar::cli {
namespace {

// A block printed line for line, as the terminal shows the help.
std::string literal_block(std::string_view text) { return ".nf\n" + roff_literal(text) + ".fi\n"; }

}  // namespace

std::string roff_literal(std::string_view text) {
  std::string out;
  bool line_start = true;
  for (const char c : text) {
    // A line that starts with a dot or an apostrophe would be read as a request.
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    line_start = c == '\n';
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

std::string man_page() {
  std::string page =
      ".TH QUILLMAR 1 \"\" \"quillmar " QUILLMAR_VERSION_TEXT "\" \"User Commands\"\n";
  page += ".SH NAME\nquillmar \\- open the applications, websites and folders of a workspace\n";
  page += ".SH SYNOPSIS\n.B quillmar\n[\\fICOMMAND\\fR] ...\n";
  page += ".SH DESCRIPTION\n" + literal_block(texts::program_help());
  page += ".SH COMMANDS\n";
  for (const auto name : texts::command_names()) {
    page += ".SS " + roff_literal(name) + literal_block(texts::command_help(name));
  }
  page +=
      ".SH DESKTOP\n"
      "The desktop's search (GNOME Shell, KRunner) finds workspaces by part of their name,\n"
      "of one of their websites or of one of their folders; choosing one launches it as\n"
      ".B quillmar launch\n"
      "does. What a launch from outside the window could not open is shown in a desktop\n"
      "notification.\n";
  return page;
}

}  // namespace quillmar::cli
