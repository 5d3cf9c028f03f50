// The workspace store: list, save and remove workspaces in the workspace database, and load one
// stored payload for launching. Each call leases its own connection, so calls may run on any
// number of threads at once; concurrent saves are ordered by SQLite's write lock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"
#include "workspace_access/database_registry.h"
#include "workspace_access/resource_stage_seam.h"

namespace quillmar::workspace_access {

// Why a save or a removal fails when the library could only be opened for reading.
inline constexpr char kReadOnlyLibraryMessage[] =
    "The workspace library is read-only (its folder or disk cannot be written); changes cannot be "
    "saved";

// Every stored workspace, in save order (ascending rowid). One payload that cannot be read fails
// the whole list ("Saved workspace data is invalid").
Result<Json> list_workspaces(const DatabaseRegistry& registry);
// The same list as the reply's JSON text: exactly json::write_compact of list_workspaces' value.
// A payload already in that form goes in as it is stored, without being read into a value.
Result<std::string> list_workspaces_text(const DatabaseRegistry& registry);

// The stored workspaces that can be read, in save order, and the ids of the rows whose payload
// cannot: what an export rescues from a library with damaged rows.
struct ReadableWorkspaces {
  Json workspaces = Json::array();
  std::vector<std::string> damaged_ids;
};
Result<ReadableWorkspaces> read_workspaces(const DatabaseRegistry& registry);

// Checks `workspace` (size, metadata, the resource stage, id) and upserts it in an immediate
// transaction. A failure leaves the stored row as it was; a library that can only be read fails
// with kReadOnlyLibraryMessage.
Status save_workspace(const DatabaseRegistry& registry, Json workspace, const ResourceStage& stage);

// Deletes the row of `workspace_id`; an unknown id is no error.
Status remove_workspace(const DatabaseRegistry& registry, std::string_view workspace_id);

// The stored payload text of `workspace_id`.
Result<std::string> load_workspace_payload(const DatabaseRegistry& registry,
                                           std::string_view workspace_id);

}  // namespace quillmar::workspace_access
