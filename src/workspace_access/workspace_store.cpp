/*
 * Stores workspaces as rows of id, payload text and update time, reached through the pool of a
 * DatabaseRegistry. A save passes the size check, the metadata check, the resource stage and the
 * id check before upsert opens its transaction, so a refused workspace writes nothing. The
 * listings share for_each_row, which walks the table in rowid order and hands each row to a
 * callback. Writers take the pool's write turn first and a connection second; readers take only a
 * connection.
 */
#include "workspace_access/workspace_store.h"

#include "support/text.h"
#include "workspace_access/payload_form.h"
#include "workspace_access/workspace_metadata.h"
#include "workspace_access/workspace_payload.h"

namespace quillmar::workspace_access {
namespace {

// Counts bytes, not characters: 50 letters of two UTF-8 bytes each already fill it.
constexpr std::size_t kMaxIdBytes = 100;

constexpr char kDamagedLibrary[] = "Saved workspace data is invalid";

// An id that is absent, not a string, empty, over the limit or holding a control character gives
// the same message in each case. The result is a copy, so it does not depend on the life of
// `workspace`.
Result<std::string> workspace_id(const Json& workspace) {
  const auto id = workspace.find("id");
  if (id == workspace.end() || !id->is_string()) return Error{"Invalid workspace ID"};
  const auto& text = id->get_ref<const std::string&>();
  if (text.empty() || text.size() > kMaxIdBytes || text::has_control_character(text)) {
    return Error{"Invalid workspace ID"};
  }
  return text;
}

Status upsert(ConnectionPool& pool, const std::string& id, const std::string& payload,
              const std::string& updated_at) {
  // Declared before `connection`, so it is destroyed after it: the turn passes on only once this
  // save has let go of its connection.
  const auto turn = pool.take_write_turn();
  auto connection = pool.acquire();
  if (!connection.ok()) return connection.take_error();
  if ((*connection)->read_only()) return Error{kReadOnlyLibraryMessage};
  // IMMEDIATE takes the write lock at once, so two saves never interleave their writes.
  if (auto begun = (*connection)->execute("BEGIN IMMEDIATE"); !begun.ok()) return begun;
  // DO UPDATE changes the existing row and keeps its rowid, so a workspace saved again holds its
  // place in the listing. REPLACE would delete and insert, moving it to the end.
  auto written = (*connection)
                     ->execute(
                         "INSERT INTO workspaces(id,payload,updated_at) VALUES(?,?,?) ON "
                         "CONFLICT(id) DO UPDATE SET "
                         "payload=excluded.payload,updated_at=excluded.updated_at",
                         {id, payload, updated_at});
  // COMMIT runs only after a good insert. If either fails, ROLLBACK ends the transaction so the
  // connection does not go back with it open, and its own result is dropped to keep the first
  // error.
  if (written.ok()) written = (*connection)->execute("COMMIT");
  if (!written.ok()) (void)(*connection)->execute("ROLLBACK");
  return written;
}

// Calls `visit` with each row of (id, payload) in save order until it returns false.
template <class Visit>
Status for_each_row(const DatabaseRegistry& registry, Visit visit) {
  auto found = pool(registry);
  if (!found.ok()) return found.take_error();
  auto connection = (*found)->acquire();
  if (!connection.ok()) return connection.take_error();
  auto statement = (*connection)->prepare("SELECT id, payload FROM workspaces ORDER BY rowid");
  if (!statement.ok()) return statement.take_error();
  for (;;) {
    // The end of the rows and a `visit` that returns false both count as success. A step can fail
    // after earlier rows were visited, so callers must check the status before using what they
    // gathered.
    auto row = statement->step();
    if (!row.ok()) return row.take_error();
    if (!*row || !visit(*statement)) return {};
  }
}

}  // namespace

Result<ReadableWorkspaces> read_workspaces(const DatabaseRegistry& registry) {
  ReadableWorkspaces readable;
  PayloadReader reader;
  auto walked = for_each_row(registry, [&](const Statement& row) {
    auto parsed = reader.read(row.column_view(1));
    if (parsed.ok()) {
      readable.workspaces.push_back(std::move(parsed).value());
    } else {
      // A damaged row is noted by its id column, as its payload cannot supply one, and the walk
      // goes on.
      readable.damaged_ids.push_back(row.column_text(0));
    }
    return true;
  });
  if (!walked.ok()) return walked.take_error();
  return readable;
}

Result<Json> list_workspaces(const DatabaseRegistry& registry) {
  auto readable = read_workspaces(registry);
  if (!readable.ok()) return readable.take_error();
  if (!readable->damaged_ids.empty()) return Error{kDamagedLibrary};
  return std::move(readable->workspaces);
}

Result<std::string> list_workspaces_text(const DatabaseRegistry& registry) {
  std::string text = "[";
  PayloadReader reader;
  bool damaged = false;
  auto walked = for_each_row(registry, [&](const Statement& row) {
    const std::string_view payload = row.column_view(1);
    // Only the opening bracket makes the size 1, so the first row gets no comma. Commas may be
    // misplaced after a damaged row, but then the text is thrown away.
    if (text.size() > 1) text += ',';
    if (is_in_written_form(payload)) {
      text += payload;
      return true;
    }
    // Like list_workspaces, every row is read even after a damaged one.
    auto parsed = reader.read(payload);
    if (parsed.ok()) {
      text += json::write_compact(*parsed);
    } else {
      damaged = true;
    }
    return true;
  });
  if (!walked.ok()) return walked.take_error();
  if (damaged) return Error{kDamagedLibrary};
  text += ']';
  return text;
}

Status save_workspace(const DatabaseRegistry& registry, Json workspace,
                      const ResourceStage& stage) {
  auto found = pool(registry);
  if (!found.ok()) return found.take_error();
  // The size check comes first, before any rule is looked at.
  if (auto payload = write_payload(workspace); !payload.ok()) return payload.take_error();
  if (auto valid = validate_workspace_metadata(workspace); !valid.ok()) return valid;
  // The stage takes the workspace over, so from here on the id, the time and the stored text all
  // come from what it returns.
  auto staged = stage(std::move(workspace));
  if (!staged.ok()) return staged.take_error();
  auto id = workspace_id(staged->value);
  if (!id.ok()) return id.take_error();
  const auto& updated_at = staged->value.at("updatedAt").get_ref<const std::string&>();
  return upsert(**found, *id, staged->payload, updated_at);
}

Status remove_workspace(const DatabaseRegistry& registry, std::string_view workspace_id) {
  auto found = pool(registry);
  if (!found.ok()) return found.take_error();
  const auto turn = (*found)->take_write_turn();
  auto connection = (*found)->acquire();
  if (!connection.ok()) return connection.take_error();
  if ((*connection)->read_only()) return Error{kReadOnlyLibraryMessage};
  // A single statement is its own transaction in SQLite, so no BEGIN is needed.
  return (*connection)->execute("DELETE FROM workspaces WHERE id=?", {workspace_id});
}

Result<std::string> load_workspace_payload(const DatabaseRegistry& registry,
                                           std::string_view workspace_id) {
  auto found = pool(registry);
  if (!found.ok()) return found.take_error();
  auto connection = (*found)->acquire();
  if (!connection.ok()) return connection.take_error();
  auto statement = (*connection)->prepare("SELECT payload FROM workspaces WHERE id=?");
  if (!statement.ok()) return statement.take_error();
  // SQLite numbers parameters from 1 but result columns from 0, hence column 0 below.
  if (auto bound = statement->bind_text(1, workspace_id); !bound.ok()) return bound.take_error();
  auto row = statement->step();
  if (!row.ok()) return row.take_error();
  // An unknown id is an error here, unlike in remove_workspace.
  if (!*row) return Error{"no rows returned by a query that expected to return at least one row"};
  return statement->column_text(0);
}

}  // namespace quillmar::workspace_access
