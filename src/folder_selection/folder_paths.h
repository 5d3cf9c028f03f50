// The path rules of folder resources: how a saved or typed path becomes an absolute path, the
// display name of a folder, and whether a path is a folder that can be opened and listed now.
// Stateless; any thread may call them, but `accessible` touches the file system, so callers use
// a blocking worker. The messages are shown to users as they stand.
#pragma once

#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar::folder_selection {

// "~/rest" becomes $HOME joined with rest; any other text stays as it is. The result must be
// absolute. Nothing is normalised or looked up on disk.
[[nodiscard]] Result<std::string> expanded_path(std::string_view text);

// The last component of the path, or the text itself when it has none ("/" gives "/").
std::string folder_name(std::string_view path);

// Succeeds when `path` (absolute) is a folder, following symbolic links, that can be listed.
[[nodiscard]] Status accessible(const std::string& path);

}  // namespace quillmar::folder_selection
