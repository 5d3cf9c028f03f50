// The command `remember_first_screen`: the page hands in the markup of its first screen and the
// list it shows; the markup is stored for the next start only when that list is the library's
// list now, with the digest of the reply that gives it (first_screen_store.h). Called from a
// command task.
#pragma once

#include <filesystem>
#include <string>

#include "support/json.h"
#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

struct RememberFirstScreenParams {
  const std::string& markup;
  // The workspaces the markup shows, as the page holds them.
  const Json& workspaces;
};

inline constexpr char kListChanged[] =
    "The library has changed since this screen was drawn, so it is not remembered.";

// Stores into `file`; fails with the store's message, or kListChanged.
[[nodiscard]] Status remember_first_screen(const RememberFirstScreenParams& params,
                                           const workspace_access::DatabaseRegistry& databases,
                                           const std::filesystem::path& file);

}  // namespace quillmar::session
