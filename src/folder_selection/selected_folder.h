// The records in which folders come back to the user interface: SelectedFolder (one chosen or
// renewed folder), Selection (the picker's answer) and FolderStatus (one inspected folder), with
// their JSON forms. Optional members are left out of the JSON when absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json.h"

namespace quillmar::folder_selection {

struct SelectedFolder {
  std::string path;
  std::optional<std::string> bookmark;
  bool security_scoped = false;
  std::string name;
  std::optional<std::string> existing_id;
};

struct Selection {
  std::vector<SelectedFolder> folders;
  std::vector<std::string> warnings;  // distinct, in order of first occurrence
  bool canceled = false;
};

struct FolderStatus {
  std::string id;
  SelectedFolder folder;  // existing_id is never set by inspection
  std::optional<std::string> error;
};

OrderedJson to_json(const SelectedFolder& folder);
OrderedJson to_json(const Selection& selection);
OrderedJson to_json(const FolderStatus& status);

}  // namespace quillmar::folder_selection
