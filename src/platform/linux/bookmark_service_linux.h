// LinuxBookmarkService: folder bookmarks that find a folder by its identity (device, inode and the
// marks that tell a reused inode number apart).
// Resolution takes the recorded path when the identity still matches there, else searches near
// the old location (a rename, a move into a sibling folder or up into the parent; only bookmarks
// that carry marks, since without them a reused inode number is indistinguishable), else accepts
// whatever folder now sits at the recorded path. Security-scoped bookmarks are authenticated with
// the per-user BookmarkKey, so data forged elsewhere (share links carry bookmarks) never grants a
// scope, and a scoped bookmark is made only for a URL that carries a scope (a panel's choice or a
// verified scoped bookmark). Thread-safe.
#pragma once

#include <filesystem>

#include "folder_selection/bookmark_service.h"
#include "platform/linux/bookmark_key.h"

namespace quillmar::platform_linux {

class LinuxBookmarkService final : public folder_selection::BookmarkService {
 public:
  // `key_file`: where the per-user key lives (created on first use by a sandboxed process).
  explicit LinuxBookmarkService(std::filesystem::path key_file) : key_(std::move(key_file)) {}

  std::optional<std::string> create(const folder_selection::FolderUrl& url,
                                    bool security_scoped) override;
  std::optional<folder_selection::FolderUrl> resolve(std::string_view data,
                                                     bool with_security_scope) override;
  bool start_access(const folder_selection::FolderUrl& url) override;
  void stop_access(const folder_selection::FolderUrl& url) override;

 private:
  BookmarkKey key_;
};

// The key file's place: next to the database, in the configuration folder.
std::filesystem::path bookmark_key_file(const std::filesystem::path& configuration_folder);

}  // namespace quillmar::platform_linux
