// The stored copy of one workspace as a JSON value, for the window commands, which read members
// (the application entries' ids, the layout) that the typed resource lists do not carry.
#pragma once

#include <string_view>

#include "support/json.h"
#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::window_layouts {

// The database's not-found message for an unknown id, the reader's for a payload that cannot be
// read.
[[nodiscard]] Result<Json> load_stored_workspace(
    const workspace_access::DatabaseRegistry& databases, std::string_view workspace_id);

}  // namespace quillmar::window_layouts
