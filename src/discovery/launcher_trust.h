// Whether an application path may be started. A workspace can come from someone else (a share
// link, an import), and a desktop entry or a bundle runs whatever program it names, so only what
// the desktop itself would start is started: a launcher installed in an application folder, or a
// desktop entry the user marked as trusted (owned by the user, executable, and carrying the file
// manager's trusted mark where the desktop keeps one). The real file decides, so a symbolic link
// or a ".." never leads past the rule. Any thread; reads the file system and the XDG variables.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "support/result.h"

namespace quillmar::discovery {

// The file manager's trusted mark on a file (GNOME keeps it as GIO's metadata::trusted).
enum class TrustMark {
  kNotKept,   // the desktop keeps no such marks here: ownership and the executable bit decide
  kUnmarked,  // marks are kept and this file has none
  kMarked,
};
using TrustMarkReader = std::function<TrustMark(const std::filesystem::path&)>;

// Succeeds when `path` (a bundle or a desktop entry) may be started; otherwise one message that
// says why not and how to trust it. Without a mark reader, ownership and the executable bit decide.
[[nodiscard]] Status check_launcher_trusted(std::string_view path,
                                            const TrustMarkReader& read_mark = nullptr);

}  // namespace quillmar::discovery
