// Escaping for the values of a desktop entry (freedesktop.org Desktop Entry format). Workspace
// names and ids are outside input: nothing in them may end a line, start another key or change
// which arguments Exec passes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace quillmar::pinned_entries {

// A string value: control characters (line breaks included) become spaces, a backslash is
// doubled, and leading white space (which readers drop) is kept with \s.
std::string string_value(std::string_view text);

// The Exec value that runs `arguments` exactly: each argument double-quoted with the quote,
// backtick, dollar and backslash escaped, % written as %%, then escaped as a string value. Refuses
// an argument with a control character, which no Exec line can carry.
[[nodiscard]] Result<std::string> exec_value(const std::vector<std::string>& arguments);

}  // namespace quillmar::pinned_entries
