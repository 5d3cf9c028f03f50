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

#include "platform/linux/glib_handles.h"
#include "support/result.h"

namespace quillmar::tools {

// Starts `application` through GIO with `uris` (none for a plain start).
[[nodiscard]] Status launch_application(GAppInfo* application,
                                        const std::vector<std::string>& uris);

// Starts the entry `application` as its Exec line says (tools/open/exec_line.h) with `targets`
// (absolute paths and URLs) or, when given, the user's `arguments`; never through a shell. An entry
// that runs in a terminal, or that is not a desktop entry, goes through GIO and takes no arguments.
// A terminal emulator whose Exec line takes no files opens its one folder target by starting in it.
[[nodiscard]] Status launch_entry(GAppInfo* application, const std::vector<std::string>& targets,
                                  const std::vector<std::string>& arguments);

// Starts the executable of the bundle at `bundle` with `targets` then `arguments` as its own.
[[nodiscard]] Status start_bundle(const std::filesystem::path& bundle,
                                  const std::vector<std::string>& targets,
                                  const std::vector<std::string>& arguments);

// The desktop entry file at `path`, or why GIO cannot read it as an application.
[[nodiscard]] Result<platform::GObjectHandle<GAppInfo>> desktop_entry_at(const std::string& path);

// The launcher rule (discovery/launcher_trust.h) with the file manager's trusted mark.
[[nodiscard]] Status check_trusted(const std::string& path);

// Whether the path names a .app bundle (a trailing "/" allowed).
bool is_bundle_path(const std::filesystem::path& path);

// The local path a file: URL names; nothing for other URLs.
std::optional<std::string> local_path_of_url(const std::string& uri);

// Opens `uri` with the default handler of its scheme (file: URLs as the path they name).
[[nodiscard]] Status open_url(const std::string& uri);

// Opens an existing path: a desktop entry is launched, a bundle started, a folder shown in the
// default file manager, any other file opened with the default application for its type.
[[nodiscard]] Status open_path(const std::string& path);

// The default file manager, showing `paths` (none: just started).
[[nodiscard]] Status open_in_file_manager(const std::vector<std::string>& paths);

// The file URI of a path (relative paths against the working folder).
std::string file_uri(const std::string& path);

// "The file PATH does not exist." unless something is at `path`.
[[nodiscard]] Status check_exists(const std::string& path);

}  // namespace quillmar::tools
