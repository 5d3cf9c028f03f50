// A small RAII wrapper over SQLite: a connection and its prepared statements. SQLite's error codes
// become Result messages carrying SQLite's own text. Connections open in defensive mode with an
// untrusted schema, so a crafted database file cannot run functions with side effects from its
// schema or be corrupted through SQL. A connection is used by one thread at a time.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/result.h"
#include "support/unique_handle.h"

namespace quillmar::workspace_access {

using SqliteHandle = UniqueHandle<sqlite3, sqlite3_close_v2>;
using StatementHandle = UniqueHandle<sqlite3_stmt, sqlite3_finalize>;

class Statement {
 public:
  explicit Statement(StatementHandle handle, sqlite3* db) : handle_(std::move(handle)), db_(db) {}

  // Binds text to the 1-based parameter `index`; the text is copied.
  Status bind_text(int index, std::string_view text);
  // Advances: true with a row ready, false when done, or SQLite's message.
  Result<bool> step();
  std::string column_text(int index) const;
  // The same text without a copy, valid until the next step or the statement's end.
  std::string_view column_view(int index) const;

 private:
  StatementHandle handle_;
  sqlite3* db_;
};

// How a connection opens its file. kReadWrite creates it when missing and switches it to
// write-ahead logging. A library that cannot be written (a read-only mount, a folder that cannot
// take the -wal and -shm files) can still be read: kReadOnly reads it and its -wal file where the
// -shm file exists, kImmutable reads the file alone, as one nothing changes.
enum class OpenMode { kReadWrite, kReadOnly, kImmutable };

class SqliteConnection {
 public:
  // `error_code`, when given, receives SQLite's extended result code of a failure.
  static Result<SqliteConnection> open(const std::filesystem::path& file,
                                       OpenMode mode = OpenMode::kReadWrite,
                                       int* error_code = nullptr);

  Status execute(std::string_view sql);
  // Runs every statement of `sql` in order, stopping at the first failure.
  Status execute_script(std::string_view sql);
  // Prepares the first statement of `sql`; any text after it is refused, never silently ignored.
  Result<Statement> prepare(std::string_view sql);
  // Runs `sql` with the given text parameters to completion.
  Status execute(std::string_view sql, std::initializer_list<std::string_view> parameters);
  std::string last_error() const;
  // Whether writes are refused: opened read-only, or SQLite could open the file only for reading.
  bool read_only() const { return sqlite3_db_readonly(handle_.get(), "main") == 1; }
  // Whether a transaction is open (BEGIN without its COMMIT or ROLLBACK).
  bool in_transaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

 private:
  explicit SqliteConnection(SqliteHandle handle) : handle_(std::move(handle)) {}
  SqliteHandle handle_;
};

}  // namespace quillmar::workspace_access
