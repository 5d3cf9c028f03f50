/*
 * Answers title and icon lookups from private copies of a profile's two databases. A lookup passes
 * through open_copy, which copies and opens the database on first use, and then through
 * first_text, which prepares the query once and runs it for each address. Both databases share one
 * scratch folder. Any failure on the way ends as nullopt, so a caller sees a missing database as
 * an unknown page.
 */
#include "tools/tab_host/profile_details.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;

// The first column of the first row `statement` gives for `value`; the statement is prepared once
// per profile and run once per tab.
template <class Query>
std::optional<std::string> first_text(sqlite3* database, Query& statement, const char* sql,
                                      const std::string& value) {
  // open_copy gives null when the copy could not be made or opened.
  if (database == nullptr) return std::nullopt;
  if (!statement) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    statement.reset(raw);
  }
  sqlite3_stmt* raw = statement.get();
  // SQLite refuses to bind to a statement that has been stepped and not reset, so the previous
  // lookup is ended first.
  sqlite3_reset(raw);
  sqlite3_bind_text(raw, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  if (text == nullptr || *text == '\0') return std::nullopt;
  // The byte count is read after the text, so it is that of the UTF-8 form. The string is copied
  // because SQLite's buffer lasts only until the statement is next stepped or reset.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
}

// Read through and written with plain descriptors: the copy is made new, readable by its owner
// only, and nothing about the original (its mode, a link) carries over.
bool copy_private(const fs::path& from, const fs::path& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  // O_EXCL fails if anything already has that name, even a symbolic link.
  const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool copied = target >= 0;
  char buffer[65536];
  while (copied) {
    const ssize_t read = ::read(source, buffer, sizeof buffer);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) {
      copied = read == 0;
      break;
    }
    // write may take less than it is given: if 40000 of 65536 bytes go out, the next round sends
    // the remaining 25536 from there.
    for (ssize_t written = 0; copied && written < read;) {
      const ssize_t now = ::write(target, buffer + written, static_cast<size_t>(read - written));
      if (now < 0 && errno == EINTR) continue;
      copied = now > 0;
      if (copied) written += now;
    }
  }
  ::close(source);
  if (target >= 0) ::close(target);
  return copied;
}

}  // namespace

// sqlite3_close refuses while a statement of the database is unfinalized, which is why the
// destructor resets the queries first.
int ProfileDetails::close_database(sqlite3* database) { return sqlite3_close(database); }
int ProfileDetails::finalize_query(sqlite3_stmt* query) { return sqlite3_finalize(query); }

ProfileDetails::~ProfileDetails() {
  // The queries end before their databases close, and the databases before their folder goes.
  history_.query.reset();
  favicons_.query.reset();
  history_.database.reset();
  favicons_.database.reset();
  copies_.reset();
}

// `tried` is set before any work, so a failure is remembered and later lookups return null without
// copying again.
sqlite3* ProfileDetails::open_copy(Copy& copy, const char* name) {
  if (copy.tried) return copy.database.get();
  copy.tried = true;
  if (!copies_tried_) {
    copies_tried_ = true;
    copies_ = ScratchFolder::create();
  }
  if (!copies_) return nullptr;
  const fs::path original = profile_ / name;
  const fs::path copied = copies_->path() / name;
  if (!copy_private(original, copied)) return nullptr;
  // SQLite finds a journal by adding the suffix to the database's name, so the copies keep the
  // same names. The result is ignored because often neither file exists.
  for (const char* journal : {"-journal", "-wal"}) {
    copy_private(original.string() + journal, copied.string() + journal);
  }
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(copied.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite can hand back a connection even when opening fails, so it is owned before the result is
  // checked.
  Database owned(raw);
  if (opened != SQLITE_OK) return nullptr;
  copy.database = std::move(owned);
  return copy.database.get();
}

std::optional<std::string> ProfileDetails::title(const std::string& url) {
  return first_text(open_copy(history_, "History"), history_.query,
                    "SELECT title FROM urls WHERE url = ?1 LIMIT 1", url);
}

std::optional<std::string> ProfileDetails::icon(const std::string& url) {
  return first_text(open_copy(favicons_, "Favicons"), favicons_.query,
                    "SELECT favicons.url FROM icon_mapping JOIN favicons ON favicons.id = "
                    "icon_mapping.icon_id WHERE icon_mapping.page_url = ?1 LIMIT 1",
                    url);
}

}  // namespace quillmar::tab_host
