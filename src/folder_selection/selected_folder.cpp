#include "folder_selection/selected_folder.h"

namespace quillmar::folder_selection {

Json to_json(const SelectedFolder& folder) {
  Json out = Json::object();
  out["path"] = folder.path;
  if (folder.bookmark) out["bookmark"] = *folder.bookmark;
  out["securityScoped"] = folder.security_scoped;
  out["name"] = folder.name;
  if (folder.existing_id) out["existingId"] = *folder.existing_id;
  return out;
}

Json to_json(const Selection& selection) {
  Json folders = Json::array();
  for (const auto& folder : selection.folders) folders.push_back(to_json(folder));
  return Json{{"folders", std::move(folders)},
              {"warnings", selection.warnings},
              {"canceled", selection.canceled}};
}

Json to_json(const FolderStatus& status) {
  Json out = to_json(status.folder);
  out.erase("existingId");
  out["id"] = status.id;
  out["error"] = status.error ? Json(*status.error) : Json();
  return out;
}

}  // namespace quillmar::folder_selection
