// Access: a resolved, usable folder (its current path, its URL, and whether security-scoped access
// was started on it), and the operations that make one: `access_url` from a URL, `resolve` from a
// saved Folder. Ending an Access (its destruction, also on every error path) stops started access
// exactly once, so access lasts as long as one operation and never across commands.
// Any thread; callers run these on blocking workers. The BookmarkService must outlive the Access.
#pragma once

#include <string>
#include <string_view>

#include "folder_selection/bookmark_service.h"
#include "folder_selection/folder_url.h"
#include "folder_selection/selected_folder.h"
#include "support/result.h"
#include "workspace_access/saved_resources.h"

namespace quillmar::folder_selection {

inline constexpr std::string_view kNotUtf8Message =
    "Folder names that are not UTF-8 text cannot be used. Rename the folder and choose it again.";

class Access {
 public:
  Access(Access&& other) noexcept;
  Access& operator=(Access&& other) noexcept;
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;
  ~Access();

  const std::string& path() const { return path_; }
  const FolderUrl& url() const { return url_; }
  bool started() const { return started_; }

  // A fresh bookmark for this folder, security-scoped when the process is sandboxed. The Access
  // stays valid; the caller ends it.
  [[nodiscard]] Result<SelectedFolder> selected() const;

 private:
  friend Result<Access> access_url(BookmarkService& service, FolderUrl url,
                                   bool security_scope_expected);
  Access(BookmarkService& service, std::string path, FolderUrl url, bool started)
      : service_(&service), path_(std::move(path)), url_(std::move(url)), started_(started) {}
  void end();

  BookmarkService* service_;
  std::string path_;
  FolderUrl url_;
  bool started_;
};

// Checks a chosen or resolved URL: a local file URL whose path passes `expanded_path` and
// `accessible`, with security-scoped access started (and required when expected).
[[nodiscard]] Result<Access> access_url(BookmarkService& service, FolderUrl url,
                                        bool security_scope_expected);

// Finds a saved folder again: through its bookmark when it has one (asking for the security scope
// when the folder says it is scoped), else through its path.
[[nodiscard]] Result<Access> resolve(BookmarkService& service,
                                     const workspace_access::Folder& folder);

}  // namespace quillmar::folder_selection
