// The Exec key of a desktop entry, read and expanded as freedesktop.org defines the key:
// arguments split at unquoted spaces, double-quoted arguments with \" \` \$ \\ escapes (single
// quotes and an unquoted backslash are also taken as a shell takes them, as GIO's reader does),
// "%%" a literal "%", field codes replaced (%f %F %u %U with the targets or the user's arguments,
// %i %c %k with the entry's icon, name and location, the deprecated %d %D %n %N %v %m removed).
// The result is argument lists for exec, never a shell line. The Exec value is outside input: a
// malformed line is refused with a reason, never guessed at. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace quillmar::tools {

// What %c, %i and %k stand for.
struct ExecEntry {
  std::string name;      // the entry's (translated) Name
  std::string icon;      // its Icon, empty when it has none
  std::string location;  // the desktop file's path
};

// What fills the file or URL field code of the line.
struct ExecFill {
  enum class Kind {
    kTargets,    // files (local paths) and URLs: %f and %u take one each, so several targets give
                 // one run each; without a field code they are added at the end, one run each
    kArguments,  // the user's own arguments: all of them, in one run, where the field code
                 // stands (each with the code's surrounding text), else at the end
  };
  Kind kind = Kind::kTargets;
  std::vector<std::string> items;
};

// The command lines to run, in order: at least one, each starting with the program.
[[nodiscard]] Result<std::vector<std::vector<std::string>>> expand_exec(std::string_view exec,
                                                                        const ExecEntry& entry,
                                                                        const ExecFill& fill);

// Whether the line has a file or URL field code (%f %F %u %U) outside quotes. A malformed line
// has none.
bool has_file_field_code(std::string_view exec);

}  // namespace quillmar::tools
