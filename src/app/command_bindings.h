// The one place that maps command names to the functions that carry them out, handing each the
// services it needs. Commands not bound here answer that this build does not contain them.
#pragma once

#include "commands/dispatcher.h"
#include "runtime/runtime.h"
#include "workspace_access/database_registry.h"

namespace quillmar::app {

struct Services {
  runtime::Runtime& runtime;
  workspace_access::DatabaseRegistry& databases;
};

commands::HandlerMap bind_commands(Services services);

}  // namespace quillmar::app
