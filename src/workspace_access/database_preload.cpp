#include "workspace_access/database_preload.h"

#include <system_error>

#include "workspace_access/database_location.h"
#include "workspace_access/migrations.h"

namespace quillmar::workspace_access {

Status preload_workspace_database(DatabaseRegistry& registry) {
  auto folder = configuration_folder();
  if (!folder.ok()) return folder.take_error();
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) {
    return Error{"Could not create " + folder->string() + ": " + error.message()};
  }
  return preload_workspace_database(registry, database_file(*folder));
}

Status preload_workspace_database(DatabaseRegistry& registry, const std::filesystem::path& file) {
  auto pool = ConnectionPool::create(file);
  auto connection = pool->acquire();
  if (!connection.ok()) return connection.take_error();
  if (auto migrated = apply_migrations(**connection, workspace_migrations()); !migrated.ok()) {
    return migrated;
  }
  registry.insert(std::string(kWorkspaceDatabaseUrl), std::move(pool));
  return {};
}

}  // namespace quillmar::workspace_access
