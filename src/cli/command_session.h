// A headless session of backend commands for the command line: the user's database, the runtime
// and the same command bindings and dispatcher as the window and `quillmar invoke`. `call` runs
// one command and waits for its reply. One thread at a time.
#pragma once

#include <string_view>

#include "commands/dispatcher.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "workspace_access/database_registry.h"

namespace quillmar::cli {

class CommandSession {
 public:
  // Opens the user's database; when that fails it says so on standard error and the database
  // commands answer with their not-loaded message.
  CommandSession();

  commands::Reply call(std::string_view command, const Json& arguments) const;
  // The opened database, for what no command offers: reading past damaged rows for an export.
  const workspace_access::DatabaseRegistry& databases() const { return databases_; }

 private:
  workspace_access::DatabaseRegistry databases_;
  runtime::Runtime runtime_;
  commands::Dispatcher dispatcher_;
};

}  // namespace quillmar::cli
