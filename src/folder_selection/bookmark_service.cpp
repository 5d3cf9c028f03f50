/*
 * Reads the environment on each call, so a later change takes effect.
 */
#include "folder_selection/bookmark_service.h"

#include <cstdlib>

namespace quillmar::folder_selection {

bool process_is_sandboxed() { return std::getenv("APP_SANDBOX_CONTAINER_ID") != nullptr; }

}  // namespace quillmar::folder_selection
