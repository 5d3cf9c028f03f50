// Replacing a file's content in one step: the new content goes to a file created exclusively
// beside the target under a random name (never through a link), is synced, takes the target's
// mode and is renamed over the target; the folder is synced after. Readers see the old content
// or the new, never part of one, and a failure leaves the target as it was and nothing beside it.
// A target that is a symbolic link is replaced where the link points and the link stays, as
// editors do. A target that exists but is not a regular file is refused. Any thread.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "support/result.h"

namespace quillmar {

// Replaces (or creates) `target` with `content`. A new file gets `new_file_mode` less the umask;
// an existing one keeps its mode. Fails with the system's description of what went wrong
// ("No space left on device").
[[nodiscard]] Status replace_file(const std::filesystem::path& target, std::string_view content,
                                  mode_t new_file_mode);

}  // namespace quillmar
