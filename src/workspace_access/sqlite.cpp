#include "workspace_access/sqlite.h"

namespace quillmar::workspace_access {
namespace {

// How long a statement waits for another connection's write lock before it reports "database is
// locked". Saves from several processes queue behind each other within this time.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

Status Statement::bind_text(int index, std::string_view text) {
  if (sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    return Error{sqlite3_errmsg(db_)};
  }
  return {};
}

Result<bool> Statement::step() {
  switch (sqlite3_step(handle_.get())) {
    case SQLITE_ROW: return true;
    case SQLITE_DONE: return false;
    default: return Error{sqlite3_errmsg(db_)};
  }
}

std::string Statement::column_text(int index) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), index));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), index)));
}

Result<SqliteConnection> SqliteConnection::open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  SqliteHandle handle(raw);
  if (code != SQLITE_OK) {
    return Error{raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_extended_result_codes(raw, 1);
  SqliteConnection connection(std::move(handle));
  // Write-ahead logging lets lists read while a save writes.
  if (auto wal = connection.execute("PRAGMA journal_mode=WAL"); !wal.ok()) return wal.take_error();
  return connection;
}

Status SqliteConnection::execute(std::string_view sql) { return execute(sql, {}); }

Status SqliteConnection::execute(std::string_view sql,
                                 std::initializer_list<std::string_view> parameters) {
  auto statement = prepare(sql);
  if (!statement.ok()) return statement.take_error();
  int index = 1;
  for (const auto parameter : parameters) {
    if (auto bound = statement->bind_text(index++, parameter); !bound.ok()) return bound;
  }
  for (;;) {
    auto row = statement->step();
    if (!row.ok()) return row.take_error();
    if (!*row) return {};
  }
}

Result<Statement> SqliteConnection::prepare(std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
      SQLITE_OK) {
    StatementHandle discard(raw);
    return Error{sqlite3_errmsg(handle_.get())};
  }
  return Statement(StatementHandle(raw), handle_.get());
}

std::string SqliteConnection::last_error() const { return sqlite3_errmsg(handle_.get()); }

}  // namespace quillmar::workspace_access
