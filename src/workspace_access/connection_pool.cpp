#include "workspace_access/connection_pool.h"

namespace quillmar::workspace_access {
namespace {

// Idle connections kept for reuse; more are opened under load and closed when returned.
constexpr std::size_t kMaxIdleConnections = 4;

// Failures that say the file or its folder cannot be written, as opposed to a file that is
// damaged, missing or locked: those are worth a read-only try.
bool cannot_write(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_PERM:
      return true;
    default:
      // Reading a damaged file fails with other input and output errors; those stay failures.
      return code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE ||
             code == SQLITE_IOERR_SHMMAP || code == SQLITE_IOERR_WRITE ||
             code == SQLITE_IOERR_FSYNC || code == SQLITE_IOERR_TRUNCATE;
  }
}

}  // namespace

ConnectionPool::Lease::~Lease() {
  if (pool_ && connection_) pool_->give_back(std::move(connection_));
}

std::shared_ptr<ConnectionPool> ConnectionPool::create(std::filesystem::path file) {
  return std::shared_ptr<ConnectionPool>(new ConnectionPool(std::move(file)));
}

Result<ConnectionPool::Lease> ConnectionPool::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(shared_from_this(), std::move(connection));
    }
  }
  auto opened = open();
  if (!opened.ok()) return opened.take_error();
  return Lease(shared_from_this(), std::make_unique<SqliteConnection>(std::move(opened).value()));
}

Result<SqliteConnection> ConnectionPool::open() {
  OpenMode mode;
  {
    std::lock_guard lock(mutex_);
    mode = mode_;
  }
  int code = SQLITE_OK;
  auto opened = SqliteConnection::open(file_, mode, &code);
  if (opened.ok() || mode != OpenMode::kReadWrite || !cannot_write(code)) return opened;
  // With its -shm file the library is read with its -wal file; without one (a read-only folder
  // that never held one) as the file alone, which is all there is to read then.
  for (const auto fallback : {OpenMode::kReadOnly, OpenMode::kImmutable}) {
    auto read_only = SqliteConnection::open(file_, fallback);
    if (!read_only.ok()) continue;
    std::lock_guard lock(mutex_);
    mode_ = fallback;
    return read_only;
  }
  return opened;
}

void ConnectionPool::give_back(std::unique_ptr<SqliteConnection> connection) {
  // A transaction left open (its rollback failed, or a path forgot to end it) would hold its
  // locks and leak into the next lease: close that connection instead of keeping it.
  if (connection->in_transaction()) return;
  std::lock_guard lock(mutex_);
  if (idle_.size() < kMaxIdleConnections) idle_.push_back(std::move(connection));
}

}  // namespace quillmar::workspace_access
