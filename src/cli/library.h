// The library as the subcommands see it, read through the backend's list_workspaces command.
#pragma once

#include <string>
#include <string_view>

#include "session/headless_session.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::cli {

using session::HeadlessSession;

// The stored workspaces in library order.
[[nodiscard]] Result<Json> list_library(const HeadlessSession& session);

// The one workspace `query` names (see workspace_lookup.h). When several match, the message
// lists them, one "NAME (ID)" per line.
[[nodiscard]] Result<Json> choose_workspace(const HeadlessSession& session, std::string_view query);

// A string member of a stored workspace, or "" when it has none.
std::string text_member(const Json& workspace, const char* key);
// "NAME (ID)" of a stored workspace.
std::string label_of(const Json& workspace);

}  // namespace quillmar::cli
