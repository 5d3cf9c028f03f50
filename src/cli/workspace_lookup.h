// Finding the one workspace a person means on the command line: by id, else by exact name, else
// by the only name equal to it when case is ignored (Unicode simple case mapping).
#pragma once

#include <string_view>
#include <vector>

#include "support/json.h"

namespace quillmar::cli {

struct Lookup {
  // Every workspace that matched at the first rule that matched any; one is a find.
  std::vector<Json> matches;
};

// `workspaces` is the list_workspaces result.
Lookup find_workspace(const Json& workspaces, std::string_view query);

}  // namespace quillmar::cli
