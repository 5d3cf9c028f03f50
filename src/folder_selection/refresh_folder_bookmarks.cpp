/*
 * Walks the `folders` array of a workspace and rewrites entries in place on its own copy of the
 * JSON. Each entry is read, resolved and renewed in turn, and a failure at any of these steps
 * moves on to the next entry, so saving is not held up by a folder that cannot be opened.
 */
#include "folder_selection/refresh_folder_bookmarks.h"

#include "folder_selection/folder_access.h"

namespace quillmar::folder_selection {

Json refresh_folder_bookmarks(BookmarkService& bookmarks, Json workspace) {
  if (!workspace.is_object()) return workspace;
  const auto folders = workspace.find("folders");
  if (folders == workspace.end() || !folders->is_array()) return workspace;
  for (Json& entry : *folders) {
    auto folder = workspace_access::read_folder(entry);
    if (!folder.ok()) continue;
    // Declared outside the block so that the renewed record outlives the access needed to make it.
    std::optional<Result<SelectedFolder>> selected;
    {
      auto access = resolve(bookmarks, *folder);
      if (!access.ok()) continue;
      selected.emplace(access->selected());
    }  // the access ends here, whatever `selected` returned
    if (!selected->ok()) continue;
    const SelectedFolder& renewed = selected->value();
    // Written only after every step has succeeded, so an entry is never left with a new path
    // beside an old bookmark.
    entry["path"] = renewed.path;
    // A renewal without a bookmark stores null, which also replaces an older bookmark.
    entry["bookmark"] = renewed.bookmark ? Json(*renewed.bookmark) : Json();
    entry["securityScoped"] = renewed.security_scoped;
  }
  return workspace;
}

}  // namespace quillmar::folder_selection
