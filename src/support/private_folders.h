// Creating the folders of a path that does not exist yet, each for its owner only (0700), as the
// XDG base directory rules ask of folders an application creates. Folders that exist
// are left as their owner made them. Any thread.
#pragma once

#include <filesystem>

#include "support/result.h"

namespace quillmar {

// Creates every missing folder of `folder` with mode 0700. Fails with "Could not create FOLDER:
// REASON" naming the folder that could not be made.
[[nodiscard]] Status create_private_folders(const std::filesystem::path& folder);

}  // namespace quillmar
