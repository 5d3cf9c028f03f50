// FakeBookmarkService: a bookmark service for tests. Its bookmark data is "scoped:" or "plain:"
// followed by the folder's path, resolved by path alone; it grants a scope exactly as the real
// services do (only to URLs that carry one) and counts starts and stops so tests can check that
// every started access is stopped exactly once.
#pragma once

#include <optional>
#include <string>

#include "folder_selection/bookmark_service.h"

namespace quillmar::folder_selection::testing {

class FakeBookmarkService : public BookmarkService {
 public:
  std::optional<std::string> create(const FolderUrl& url, bool security_scoped) override {
    if (fail_create) return std::nullopt;
    const auto path = path_of_file_url(url.url);
    if (!path) return std::nullopt;
    return (security_scoped ? "scoped:" : "plain:") + *path;
  }

  std::optional<FolderUrl> resolve(std::string_view data, bool with_security_scope) override {
    ++resolves;
    const bool scoped = data.starts_with("scoped:");
    if (!scoped && !data.starts_with("plain:")) return std::nullopt;
    if (with_security_scope && !scoped) return std::nullopt;
    const std::string_view path = data.substr(data.find(':') + 1);
    return FolderUrl{file_url_from_path(path), with_security_scope};
  }

  bool start_access(const FolderUrl& url) override {
    if (!url.carries_security_scope) return false;
    ++starts;
    return true;
  }
  void stop_access(const FolderUrl&) override { ++stops; }

  bool fail_create = false;
  int resolves = 0;
  int starts = 0;
  int stops = 0;
};

}  // namespace quillmar::folder_selection::testing
