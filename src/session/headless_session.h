// One headless session of backend commands, as `quillmar invoke`, the command line's subcommands
// and the tests run them: the user's workspace library, the runtime, and the same command
// bindings and dispatcher as the window. `call` runs one command and waits for its reply. One
// thread at a time; the platform's services outlive the session.
#pragma once

#include <string_view>

#include "commands/dispatcher.h"
#include "runtime/runtime.h"
#include "session/open_library.h"
#include "session/services.h"
#include "support/json.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

class HeadlessSession {
 public:
  // Opens the user's library; when that fails it says so on standard error as `report` asks and
  // the database commands answer with their not-loaded message.
  explicit HeadlessSession(const PlatformServices& platform,
                           LibraryReport report = LibraryReport::kAtOnce);

  commands::Reply call(std::string_view command, const Json& arguments) const;
  // The opened library, for what no command offers: reading past damaged rows for an export.
  const workspace_access::DatabaseRegistry& databases() const { return databases_; }

 private:
  workspace_access::DatabaseRegistry databases_;
  LibraryReport report_;
  Status opened_;
  runtime::Runtime runtime_;
  commands::Dispatcher dispatcher_;
};

}  // namespace quillmar::session
