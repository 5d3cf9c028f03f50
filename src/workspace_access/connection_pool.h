// ConnectionPool: the open connections to one SQLite file, shared by concurrent commands. A
// lease hands one connection to one thread and returns it to the pool when it ends; a connection
// still inside a transaction then is closed instead. A file that cannot be opened for writing
// (a read-only mount, a full disk) is opened for reading instead, from then on. Any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "workspace_access/sqlite.h"

namespace quillmar::workspace_access {

class ConnectionPool : public std::enable_shared_from_this<ConnectionPool> {
 public:
  class Lease {
   public:
    Lease(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<SqliteConnection> connection)
        : pool_(std::move(pool)), connection_(std::move(connection)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = default;
    ~Lease();
    SqliteConnection& operator*() { return *connection_; }
    SqliteConnection* operator->() { return connection_.get(); }

   private:
    std::shared_ptr<ConnectionPool> pool_;
    std::unique_ptr<SqliteConnection> connection_;
  };

  static std::shared_ptr<ConnectionPool> create(std::filesystem::path file);

  Result<Lease> acquire();
  // Whether the file could only be opened for reading.
  bool read_only() const {
    std::lock_guard lock(mutex_);
    return mode_ != OpenMode::kReadWrite;
  }

  // Writers of this process take turns here before they ask SQLite for its write lock, and wait
  // as long as their turn takes. SQLite's own wait polls, favours no one and gives up after the
  // busy timeout, which failed saves when a hundred arrived at once on a busy machine; the busy
  // timeout is left for writers in other processes.
  [[nodiscard]] std::unique_lock<std::mutex> take_write_turn() {
    return std::unique_lock(write_turn_);
  }

 private:
  explicit ConnectionPool(std::filesystem::path file) : file_(std::move(file)) {}
  void give_back(std::unique_ptr<SqliteConnection> connection);

  Result<SqliteConnection> open();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  OpenMode mode_ = OpenMode::kReadWrite;
  std::vector<std::unique_ptr<SqliteConnection>> idle_;
  std::mutex write_turn_;
};

}  // namespace quillmar::workspace_access
