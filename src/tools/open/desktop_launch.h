// Starting applications the way a Linux desktop does, through GIO: desktop entries (with the URIs
// they are given), the default handler of a URL scheme or a file type, the default file manager,
// and .app bundles by the executable their Info.plist names. Everything started is detached: it
// runs in a session of its own with standard output and error on /dev/null, so it outlives
// quillmar-open and never holds the pipes of whoever started quillmar-open.
#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/result.h"

namespace quillmar::tools {

// Starts `application` with `uris` (none for a plain start).
[[nodiscard]] Status launch_application(GAppInfo* application,
                                        const std::vector<std::string>& uris);

// Starts the executable of the bundle at `bundle`, with `file` as its argument when given.
[[nodiscard]] Status start_bundle(const std::filesystem::path& bundle,
                                  const std::optional<std::string>& file);

// Opens `uri` with the default handler of its scheme (file: URLs as the path they name).
[[nodiscard]] Status open_url(const std::string& uri);

// Opens an existing path: a desktop entry is launched, a bundle started, a folder shown in the
// default file manager, any other file opened with the default application for its type.
[[nodiscard]] Status open_path(const std::string& path);

// The default file manager, showing `path` when given.
[[nodiscard]] Status open_in_file_manager(const std::optional<std::string>& path);

// The file URI of a path (relative paths against the working folder).
std::string file_uri(const std::string& path);

// "The file PATH does not exist." unless something is at `path`.
[[nodiscard]] Status check_exists(const std::string& path);

}  // namespace quillmar::tools
