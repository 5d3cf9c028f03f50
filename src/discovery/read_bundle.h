// `read_bundle`: one application location as an InstalledApplication. A location is an `.app`
// bundle (named from its Info.plist) or a freedesktop desktop entry (named from its `Name`); a
// location that is not a readable application gives no result. Pure file reading; any thread.
#pragma once

#include <filesystem>
#include <optional>

#include "discovery/installed_application.h"

namespace quillmar::discovery {

// `path` should be canonical: it becomes the entry's `id` and `path` as it is. A path ending in
// ".desktop" is read as a desktop entry; any other as a bundle.
std::optional<InstalledApplication> read_bundle(const std::filesystem::path& path);

}  // namespace quillmar::discovery
