/*
 * Lets a caller run a command as a plain function call, though the dispatcher answers through a
 * callback. The workspace database is preloaded before the commands are bound to it.
 */
#include "cli/command_session.h"

#include <future>
#include <iostream>

#include "app/command_bindings.h"
#include "support/display_text.h"
#include "workspace_access/database_preload.h"

namespace quillmar::cli {
namespace {

// A failed load is only reported on stderr; the registry is returned either way, so the session is
// still built.
workspace_access::DatabaseRegistry& preloaded(workspace_access::DatabaseRegistry& databases) {
  if (auto loaded = workspace_access::preload_workspace_database(databases); !loaded.ok()) {
    std::cerr << "Could not open the workspace database: " << display_text(loaded.error()) << '\n';
  }
  return databases;
}

}  // namespace

CommandSession::CommandSession()
    : dispatcher_(runtime_, app::bind_commands({runtime_, preloaded(databases_)})) {}

commands::Reply CommandSession::call(std::string_view command, const Json& arguments) const {
  std::promise<commands::Reply> replied;
  auto reply = replied.get_future();
  // The callback holds replied by reference, so call must not return before it has run; waiting on
  // the future below ensures that. A second reply would make set_value throw.
  dispatcher_.dispatch(command, arguments, [&replied](commands::Reply result) {
    replied.set_value(std::move(result));
  });
  return reply.get();
}

}  // namespace quillmar::cli
