// `read_bundle`: one application location as an InstalledApplication. A location is an `.app`
// bundle (named from its Info.plist) or a freedesktop desktop entry (named from its `Name`); a
// location that is not a readable application gives no result. Pure file reading; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "discovery/installed_application.h"

namespace quillmar::discovery {

// The form of an application location that is its identity: a bundle's canonical path; for a
// desktop entry its canonical folder joined with the entry's own file name, so that a symbolic
// link is an entry of the link's desktop file ID. Nothing when the location cannot be read.
std::optional<std::string> application_location(const std::filesystem::path& path);

// `path` should be an application_location: it becomes the entry's `id` and `path` as it is. A path
// ending in
// ".desktop" is read as a desktop entry; any other as a bundle.
std::optional<InstalledApplication> read_bundle(const std::filesystem::path& path);

}  // namespace quillmar::discovery
