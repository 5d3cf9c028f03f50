/*
 * Builds the JSON forms of the chosen and inspected folders. The members common to both are
 * written by `write_folder`, and each `to_json` adds its own before or after them. OrderedJson
 * keeps insertion order, so the order of the statements is the order of the output.
 */
#include "folder_selection/selected_folder.h"

namespace quillmar::folder_selection {
namespace {

// The members SelectedFolder and FolderStatus share, in their documented order.
void write_folder(OrderedJson& out, const SelectedFolder& folder) {
  out["path"] = folder.path;
  // An absent bookmark leaves the key out instead of writing null.
  if (folder.bookmark) out["bookmark"] = *folder.bookmark;
  out["securityScoped"] = folder.security_scoped;
  out["name"] = folder.name;
}

}  // namespace

OrderedJson to_json(const SelectedFolder& folder) {
  OrderedJson out = OrderedJson::object();
  write_folder(out, folder);
  if (folder.existing_id) out["existingId"] = *folder.existing_id;
  return out;
}

OrderedJson to_json(const Selection& selection) {
  OrderedJson folders = OrderedJson::array();
  // Keeps the order of the selection; an empty one still gives an empty array rather than a
  // missing member.
  for (const auto& folder : selection.folders) folders.push_back(to_json(folder));
  return OrderedJson{{"folders", std::move(folders)},
                     {"warnings", selection.warnings},
                     {"canceled", selection.canceled}};
}

OrderedJson to_json(const FolderStatus& status) {
  // `id` is set before the shared members so that it comes first.
  OrderedJson out{{"id", status.id}};
  write_folder(out, status.folder);
  // Unlike `bookmark`, `error` is present in every status, and null means that the folder can be
  // opened.
  out["error"] = status.error ? OrderedJson(*status.error) : OrderedJson();
  return out;
}

}  // namespace quillmar::folder_selection
