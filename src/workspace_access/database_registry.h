// DatabaseRegistry: the open databases of the process, keyed by URL. Start-up enters the workspace
// database once it is open and migrated; until then every database command reports it as not
// loaded. Thread-safe: lookups take the read lock only for the lookup itself.
#pragma once

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "support/result.h"
#include "workspace_access/connection_pool.h"

namespace quillmar::workspace_access {

inline constexpr std::string_view kWorkspaceDatabaseUrl = "sqlite:quillmar.db";
inline constexpr char kNotLoadedMessage[] = "Workspace database is not loaded";

class DatabaseRegistry {
 public:
  void insert(std::string url, std::shared_ptr<ConnectionPool> pool);
  std::shared_ptr<ConnectionPool> find(std::string_view url) const;

 private:
  mutable std::shared_mutex mutex_;
  std::map<std::string, std::shared_ptr<ConnectionPool>, std::less<>> pools_;
};

// The pool of the workspace database, or kNotLoadedMessage.
Result<std::shared_ptr<ConnectionPool>> pool(const DatabaseRegistry& registry);

}  // namespace quillmar::workspace_access
