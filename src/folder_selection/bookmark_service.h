// BookmarkService: the platform's lasting references to folders (NSURL bookmark data on macOS,
// platform/linux/bookmark_service_linux on Linux). Bookmark data is opaque bytes to everyone else.
// Implementations are thread-safe: inspection, launch and renewal call them from blocking workers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "folder_selection/folder_url.h"

namespace quillmar::folder_selection {

class BookmarkService {
 public:
  virtual ~BookmarkService() = default;

  // Bookmark data for the folder at `url`. With `security_scoped`, the data carries a read-only
  // security scope. nullopt when no bookmark can be made.
  virtual std::optional<std::string> create(const FolderUrl& url, bool security_scoped) = 0;

  // The folder's current location, found without any dialog and without mounting a volume.
  // With `with_security_scope` only genuine security-scoped data resolves, and its URL carries
  // the scope. nullopt when the folder cannot be found.
  virtual std::optional<FolderUrl> resolve(std::string_view data, bool with_security_scope) = 0;

  // Starts security-scoped access on `url`; false when the URL carries no scope.
  virtual bool start_access(const FolderUrl& url) = 0;
  // Ends access started by start_access; called exactly once for each successful start.
  virtual void stop_access(const FolderUrl& url) = 0;
};

// Whether this process runs in the sandbox (APP_SANDBOX_CONTAINER_ID is set, whatever its value):
// only then are bookmarks security-scoped.
bool process_is_sandboxed();

}  // namespace quillmar::folder_selection
