#include "workspace_access/database_registry.h"

#include <mutex>

namespace quillmar::workspace_access {

void DatabaseRegistry::insert(std::string url, std::shared_ptr<ConnectionPool> pool) {
  std::unique_lock lock(mutex_);
  pools_[std::move(url)] = std::move(pool);
}

std::shared_ptr<ConnectionPool> DatabaseRegistry::find(std::string_view url) const {
  std::shared_lock lock(mutex_);
  const auto found = pools_.find(url);
  return found == pools_.end() ? nullptr : found->second;
}

Result<std::shared_ptr<ConnectionPool>> pool(const DatabaseRegistry& registry) {
  auto found = registry.find(kWorkspaceDatabaseUrl);
  if (!found) return Error{kNotLoadedMessage};
  return found;
}

}  // namespace quillmar::workspace_access
