/*
 * Resolves each requested folder and pairs the outcome with the request's id. `inspect` does the
 * work one folder after another; `inspect_folders` runs it on a blocking worker and turns the
 * statuses into JSON. A folder that fails keeps its place in the list, so one bad folder does not
 * hide the others.
 */
#include "folder_selection/inspect_folders.h"

#include "folder_selection/choose_folders.h"
#include "folder_selection/folder_access.h"
#include "folder_selection/folder_paths.h"

namespace quillmar::folder_selection {
namespace {

// Resolves and renews one folder; the Access ends before the result is built.
Result<SelectedFolder> renew(BookmarkService& bookmarks, const workspace_access::Folder& folder) {
  auto access = resolve(bookmarks, folder);
  // A folder that does not resolve and one whose renewal fails both come back as an error here,
  // and `inspect` handles them alike.
  if (!access.ok()) return access.take_error();
  return access->selected();
}

}  // namespace

Result<std::vector<FolderStatus>> inspect(BookmarkService& bookmarks,
                                          const std::vector<FolderRequest>& requests) {
  // Checked before the loop, so a request that is too long resolves no bookmark.
  if (requests.size() > kMaxFolders) return Error{"Use at most 30 folders"};
  std::vector<FolderStatus> statuses;
  statuses.reserve(requests.size());
  for (const auto& request : requests) {
    auto renewed = renew(bookmarks, request.folder);
    if (renewed.ok()) {
      statuses.push_back(FolderStatus{request.id, std::move(renewed).value(), std::nullopt});
      continue;
    }
    // On failure the saved path, bookmark and scope flag go back as they were, with a name derived
    // from the saved path, so the folder can still be shown next to its error.
    const auto& folder = request.folder;
    statuses.push_back(
        FolderStatus{request.id,
                     SelectedFolder{folder.path, folder.bookmark, folder.security_scoped,
                                    folder_name(folder.path), std::nullopt},
                     renewed.error()});
  }
  return statuses;
}

Result<OrderedJson> inspect_folders(InspectFoldersParams params, runtime::Runtime& runtime,
                                    BookmarkService& bookmarks) {
  // The requests move into the job, but `bookmarks` is captured by reference and has to stay alive
  // until the job ends.
  auto statuses = runtime.blocking(
      [&bookmarks, requests = std::move(params.folders)] { return inspect(bookmarks, requests); });
  // Two results are nested: the outer one tells whether the job completed, the inner one is the
  // answer of `inspect` itself, whose message is passed on unchanged.
  if (!statuses.ok()) return Error{"Folder check interrupted"};
  if (!statuses->ok()) return statuses->take_error();
  OrderedJson out = OrderedJson::array();
  for (const auto& status : statuses->value()) out.push_back(to_json(status));
  return out;
}

}  // namespace quillmar::folder_selection
