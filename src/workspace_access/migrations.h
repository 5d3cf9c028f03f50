// Versioned schema migrations, applied in version order, each once, and recorded in the same
// database so that every later start skips them.
#pragma once

#include <span>
#include <string_view>

#include "workspace_access/sqlite.h"

namespace quillmar::workspace_access {

struct Migration {
  int version;
  std::string_view description;
  std::string_view sql;
};

// The workspace database's migrations.
std::span<const Migration> workspace_migrations();

inline constexpr char kReadOnlyNotSetUpMessage[] =
    "The workspace database is read-only and was not set up for this version of Quillmar";

// Applies the migrations not yet recorded, each in its own immediate transaction so that two
// processes starting at once do not both apply one. On a connection that can only read, checks
// that every one was applied, else fails with kReadOnlyNotSetUpMessage.
Status apply_migrations(SqliteConnection& connection, std::span<const Migration> migrations);

}  // namespace quillmar::workspace_access
