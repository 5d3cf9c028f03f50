#include "workspace_access/sqlite.h"

#include <nlohmann/json.hpp>

namespace quillmar::workspace_access {
namespace {

// The payload column's CHECK calls json_valid. SQLite 3.40 does not mark its JSON functions
// innocuous, so with an untrusted schema that CHECK could not run; this one is innocuous (it only
// reads its argument) and takes the place of the built-in on our connections.
void json_valid(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  const auto size = static_cast<std::size_t>(sqlite3_value_bytes(arguments[0]));
  const bool valid = text != nullptr && nlohmann::json::accept(std::string_view(text, size));
  sqlite3_result_int(context, valid ? 1 : 0);
}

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
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    default:
      return Error{sqlite3_errmsg(db_)};
  }
}

std::string Statement::column_text(int index) const { return std::string(column_view(index)); }

std::string_view Statement::column_view(int index) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), index));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), index))};
}

namespace {

// A file name as an SQLite URI ("file:/path?immutable=1"): the characters that end or escape the
// path are percent-encoded.
std::string file_uri(const std::filesystem::path& file, std::string_view query) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '?' || c == '#' || c == '%') {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kDigits[byte >> 4];
      uri += kDigits[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + std::string(query);
}

}  // namespace

Result<SqliteConnection> SqliteConnection::open(const std::filesystem::path& file, OpenMode mode,
                                                int* error_code) {
  const auto fail = [error_code](int code, std::string message) -> Result<SqliteConnection> {
    if (error_code != nullptr) *error_code = code;
    return Error{std::move(message)};
  };
  sqlite3* raw = nullptr;
  int code = SQLITE_OK;
  if (mode == OpenMode::kReadWrite) {
    code =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    const auto uri = file_uri(file, mode == OpenMode::kReadOnly ? "mode=ro" : "immutable=1");
    code = sqlite3_open_v2(uri.c_str(), &raw,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  SqliteHandle handle(raw);
  if (code != SQLITE_OK) {
    return fail(raw != nullptr ? sqlite3_extended_errcode(raw) : code,
                raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_extended_result_codes(raw, 1);
  // No writes to the schema tables or raw pages through SQL, and no functions or virtual tables
  // with side effects run from views, triggers or defaults stored in the file.
  if (sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK ||
      sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK ||
      sqlite3_create_function_v2(raw, "json_valid", 1,
                                 SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                 json_valid, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail(sqlite3_extended_errcode(raw), sqlite3_errmsg(raw));
  }
  SqliteConnection connection(std::move(handle));
  // Write-ahead logging lets lists read while a save writes. A read-only connection reads the
  // file as it is; the first read tells whether it can.
  const auto prepared = mode == OpenMode::kReadWrite
                            ? connection.execute("PRAGMA journal_mode=WAL")
                            : connection.execute("SELECT count(*) FROM sqlite_schema");
  if (!prepared.ok()) return fail(sqlite3_extended_errcode(raw), prepared.error());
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

namespace {

bool only_white_space_or_comments(sqlite3* db, std::string_view rest) {
  // SQLite prepares nothing from white space and comments, and says so with a null statement.
  while (!rest.empty()) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &raw, &tail) !=
        SQLITE_OK) {
      return false;
    }
    const StatementHandle statement(raw);
    if (statement) return false;
    rest.remove_prefix(static_cast<std::size_t>(tail - rest.data()));
  }
  return true;
}

}  // namespace

Status SqliteConnection::execute_script(std::string_view sql) {
  while (!sql.empty()) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail) !=
        SQLITE_OK) {
      StatementHandle discard(raw);
      return Error{sqlite3_errmsg(handle_.get())};
    }
    sql.remove_prefix(static_cast<std::size_t>(tail - sql.data()));
    if (raw == nullptr) continue;  // white space or a comment
    Statement statement(StatementHandle(raw), handle_.get());
    for (;;) {
      auto row = statement.step();
      if (!row.ok()) return row.take_error();
      if (!*row) break;
    }
  }
  return {};
}

Result<Statement> SqliteConnection::prepare(std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail) !=
      SQLITE_OK) {
    StatementHandle discard(raw);
    return Error{sqlite3_errmsg(handle_.get())};
  }
  StatementHandle statement(raw);
  const std::string_view rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
  if (!only_white_space_or_comments(handle_.get(), rest)) {
    return Error{"More than one SQL statement where one was expected"};
  }
  return Statement(std::move(statement), handle_.get());
}

std::string SqliteConnection::last_error() const { return sqlite3_errmsg(handle_.get()); }

}  // namespace quillmar::workspace_access
