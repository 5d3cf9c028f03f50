#include "workspace_access/connection_pool.h"

namespace quillmar::workspace_access {
namespace {

// Idle connections kept for reuse; more are opened under load and closed when returned.
constexpr std::size_t kMaxIdleConnections = 4;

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
  auto opened = SqliteConnection::open(file_);
  if (!opened.ok()) return opened.take_error();
  return Lease(shared_from_this(), std::make_unique<SqliteConnection>(std::move(opened).value()));
}

void ConnectionPool::give_back(std::unique_ptr<SqliteConnection> connection) {
  // A transaction left open (its rollback failed, or a path forgot to end it) would hold its
  // locks and leak into the next lease: close that connection instead of keeping it.
  if (connection->in_transaction()) return;
  std::lock_guard lock(mutex_);
  if (idle_.size() < kMaxIdleConnections) idle_.push_back(std::move(connection));
}

}  // namespace quillmar::workspace_access
