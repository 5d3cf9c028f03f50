/*
 * Finds a saved folder again through its bookmark and gives back its icon. `folder_icon` waits
 * while `folder_with_access` resolves and draws on a blocking worker, then `artwork_reply`
 * flattens the two nested results.
 */
#include "resource_artwork/folder_icon.h"

#include "folder_selection/folder_access.h"
#include "resource_artwork/internal/artwork_reply.h"

namespace quillmar::resource_artwork {

Result<std::string> folder_with_access(const workspace_access::Folder& folder,
                                       folder_selection::BookmarkService& bookmarks,
                                       discovery::IconCache& icons) {
  const auto access = folder_selection::resolve(bookmarks, folder);
  if (!access.ok()) return access.take_error();
  return icons.icon(access->path());  // the Access ends when this returns
}

Result<OrderedJson> folder_icon(const FolderIconParams& params, runtime::Runtime& runtime,
                                folder_selection::BookmarkService& bookmarks,
                                discovery::IconCache& icons) {
  // Capturing by reference works because `blocking` waits for the job. A failed resolve keeps its
  // own message; the text below replaces only a failure of the job itself.
  return internal::artwork_reply(
      runtime.blocking([&] { return folder_with_access(params.folder, bookmarks, icons); }),
      "Folder icon lookup interrupted");
}

}  // namespace quillmar::resource_artwork
