#include "tools/tab_host/profile_details.h"

#include <sqlite3.h>
#include <stdlib.h>

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;

// The first column of the first row `statement` gives for `value`; the statement is prepared once
// per profile and run once per tab.
template <class Query>
std::optional<std::string> first_text(sqlite3* database, Query& statement, const char* sql,
                                      const std::string& value) {
  if (database == nullptr) return std::nullopt;
  if (!statement) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    statement.reset(raw);
  }
  sqlite3_stmt* raw = statement.get();
  sqlite3_reset(raw);
  sqlite3_bind_text(raw, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
}

}  // namespace

int ProfileDetails::close_database(sqlite3* database) { return sqlite3_close(database); }
int ProfileDetails::finalize_query(sqlite3_stmt* query) { return sqlite3_finalize(query); }

ProfileDetails::ProfileDetails(const fs::path& profile) {
  std::string pattern = (fs::temp_directory_path() / "quillmar-tab-host-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) copies_ = pattern;
  history_ = open_copy(profile / "History");
  favicons_ = open_copy(profile / "Favicons");
}

ProfileDetails::~ProfileDetails() {
  title_query_.reset();
  icon_query_.reset();
  history_.reset();
  favicons_.reset();
  std::error_code ignored;
  if (!copies_.empty()) fs::remove_all(copies_, ignored);
}

ProfileDetails::Database ProfileDetails::open_copy(const fs::path& database) {
  if (copies_.empty()) return nullptr;
  std::error_code error;
  const fs::path copy = copies_ / database.filename();
  if (!fs::copy_file(database, copy, error)) return nullptr;
  for (const char* journal : {"-journal", "-wal"}) {
    fs::copy_file(database.string() + journal, copy.string() + journal, error);
  }
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  Database owned(raw);
  if (opened != SQLITE_OK) return nullptr;
  return owned;
}

std::optional<std::string> ProfileDetails::title(const std::string& url) {
  return first_text(history_.get(), title_query_, "SELECT title FROM urls WHERE url = ?1 LIMIT 1",
                    url);
}

std::optional<std::string> ProfileDetails::icon(const std::string& url) {
  return first_text(favicons_.get(), icon_query_,
                    "SELECT favicons.url FROM icon_mapping JOIN favicons ON favicons.id = "
                    "icon_mapping.icon_id WHERE icon_mapping.page_url = ?1 LIMIT 1",
                    url);
}

}  // namespace quillmar::tab_host
