// Opening the user's workspace library at the start of a session, desktop or headless. When the
// database cannot be opened the registry stays empty and the database commands answer
// kNotLoadedMessage; why is told once on standard error, at once or only to a command that
// needed the library.
#pragma once

#include "support/result.h"
#include "workspace_access/database_registry.h"

namespace quillmar::session {

enum class LibraryReport {
  kAtOnce,      // a window or a subcommand that reads the library anyway
  kWhenNeeded,  // `quillmar invoke`: only before the reply of a command that needed it
};

// Opens and migrates the database into `databases`; reports a failure at once when asked to.
[[nodiscard]] Status open_library(workspace_access::DatabaseRegistry& databases,
                                  LibraryReport report);

// Writes why the library could not be opened to standard error.
void report_unopened_library(const Status& opened);

}  // namespace quillmar::session
