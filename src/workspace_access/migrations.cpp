#include "workspace_access/migrations.h"

#include <string>

namespace quillmar::workspace_access {
namespace {

constexpr Migration kWorkspaceMigrations[] = {
    {1, "create_workspaces",
     "CREATE TABLE IF NOT EXISTS workspaces (\n"
     " id TEXT PRIMARY KEY NOT NULL,\n"
     " payload TEXT NOT NULL CHECK (json_valid(payload)),\n"
     " updated_at TEXT NOT NULL\n"
     ");\n"},
};

constexpr std::string_view kCreateBookkeeping =
    "CREATE TABLE IF NOT EXISTS _migrations ("
    "version INTEGER PRIMARY KEY NOT NULL, "
    "description TEXT NOT NULL, "
    "sql TEXT NOT NULL, "
    "installed_on TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)";

Result<bool> is_applied(SqliteConnection& connection, int version) {
  auto statement = connection.prepare("SELECT 1 FROM _migrations WHERE version=?");
  if (!statement.ok()) return statement.take_error();
  if (auto bound = statement->bind_text(1, std::to_string(version)); !bound.ok()) {
    return bound.take_error();
  }
  return statement->step();
}

Status apply_one(SqliteConnection& connection, const Migration& migration) {
  // An applied migration needs no write lock: a start must not wait for, or fail behind, another
  // process that holds the database for a long write.
  if (auto applied = is_applied(connection, migration.version); !applied.ok() || *applied) {
    return applied.ok() ? Status() : applied.take_error();
  }
  // Another process may apply it between that look and the lock: look again under the lock.
  if (auto begun = connection.execute("BEGIN IMMEDIATE"); !begun.ok()) return begun;
  auto applied = is_applied(connection, migration.version);
  Status outcome;
  if (!applied.ok()) {
    outcome = applied.take_error();
  } else if (!*applied) {
    outcome = connection.execute_script(migration.sql);
    if (outcome.ok()) {
      outcome = connection.execute(
          "INSERT INTO _migrations(version,description,sql) VALUES(?,?,?)",
          {std::to_string(migration.version), migration.description, migration.sql});
    }
  }
  if (outcome.ok()) outcome = connection.execute("COMMIT");
  if (!outcome.ok()) {
    // A failed statement may have ended the transaction itself already.
    if (connection.in_transaction()) (void)connection.execute("ROLLBACK");
  }
  return outcome;
}

}  // namespace

std::span<const Migration> workspace_migrations() { return kWorkspaceMigrations; }

Status apply_migrations(SqliteConnection& connection, std::span<const Migration> migrations) {
  // A library that can only be read is used as it is, when nothing is missing from it.
  if (connection.read_only()) {
    for (const auto& migration : migrations) {
      auto applied = is_applied(connection, migration.version);
      if (!applied.ok() || !*applied) return Error{kReadOnlyNotSetUpMessage};
    }
    return {};
  }
  if (auto created = connection.execute(kCreateBookkeeping); !created.ok()) return created;
  for (const auto& migration : migrations) {
    if (auto applied = apply_one(connection, migration); !applied.ok()) return applied;
  }
  return {};
}

}  // namespace quillmar::workspace_access
