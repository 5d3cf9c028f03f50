#include "session/open_library.h"

#include <iostream>

#include "support/display_text.h"
#include "workspace_access/database_preload.h"

namespace quillmar::session {

Status open_library(workspace_access::DatabaseRegistry& databases, LibraryReport report) {
  auto opened = workspace_access::preload_workspace_database(databases);
  if (report == LibraryReport::kAtOnce) report_unopened_library(opened);
  return opened;
}

void report_unopened_library(const Status& opened) {
  if (opened.ok()) return;
  // The reason may quote a path: nothing in it reaches the terminal raw.
  std::cerr << "Could not open the workspace database: " << display_text(opened.error()) << '\n';
}

}  // namespace quillmar::session
