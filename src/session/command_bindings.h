// The one place that maps command names to the functions that carry them out: a table whose rows
// name a command, the reader of its arguments into its typed parameters, and the function it
// runs with the services it needs. Commands not bound here answer that this build does not
// contain them.
#pragma once

#include "commands/dispatcher.h"
#include "session/services.h"

namespace quillmar::session {

commands::HandlerMap bind_commands(const Services& services);

}  // namespace quillmar::session
