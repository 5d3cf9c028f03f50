#include "workspace_access/database_preload.h"

#include <fcntl.h>
#include <unistd.h>

#include "support/private_folders.h"
#include "workspace_access/database_location.h"
#include "workspace_access/migrations.h"

namespace quillmar::workspace_access {
namespace {

// SQLite creates a database readable by everyone (0644 less the umask) and gives its -wal and
// -shm files the database's mode: an empty file made first, 0600, is taken as a new database.
void create_private_file(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // An existing file is the user's library; any other failure shows when SQLite opens it.
  if (fd >= 0) ::close(fd);
}

}  // namespace

Status preload_workspace_database(DatabaseRegistry& registry) {
  auto folder = configuration_folder();
  if (!folder.ok()) return folder.take_error();
  // The library holds folder paths and bookmarks: what is created for it is for its owner only.
  if (auto created = create_private_folders(*folder); !created.ok()) return created;
  const auto file = database_file(*folder);
  create_private_file(file);
  return preload_workspace_database(registry, file);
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
