/*
 * Turns a JSON array into folder requests in array order. Reading stops at the first bad entry, so
 * the caller gets either the complete list or one message, never a partial list.
 */
#include "folder_selection/folder_request.h"

namespace quillmar::folder_selection {

Result<std::vector<FolderRequest>> read_folder_requests(const Json& array) {
  // The index counts from zero: "entry 2" is the third element.
  const auto fail = [](std::size_t index, const std::string& problem) {
    return Error{"entry " + std::to_string(index) + ": " + problem};
  };
  if (!array.is_array()) return Error{"expected an array"};
  std::vector<FolderRequest> requests;
  requests.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    const Json& entry = array[i];
    if (!entry.is_object()) return fail(i, "expected an object");
    // `id` is checked before the folder members, so an entry with both wrong is reported for its
    // `id`.
    const auto id = entry.find("id");
    if (id == entry.end()) return fail(i, "missing field `id`");
    if (!id->is_string()) return fail(i, "invalid type for `id`");
    auto folder = workspace_access::read_folder(entry);
    if (!folder.ok()) return fail(i, folder.error());
    requests.push_back(FolderRequest{id->get<std::string>(), std::move(folder).value()});
  }
  return requests;
}

}  // namespace quillmar::folder_selection
