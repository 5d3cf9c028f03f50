// SavedResources: the typed view of a workspace's three resource lists. Members not listed here
// are ignored; null for an optional member means no value; a wrong JSON type is an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::workspace_access {

struct Application {
  std::string name;
  std::optional<std::string> bundle_id;
  std::optional<std::string> path;
};

struct Website {
  std::string url;
};

struct Folder {
  std::string path;
  std::optional<std::string> bookmark;
  bool security_scoped = false;
};

struct SavedResources {
  std::vector<Application> applications;
  std::vector<Website> websites;
  std::vector<Folder> folders;
};

// Reading errors carry a description of the fault; each caller replaces it with its own message.
Result<Application> read_application(const Json& entry);
Result<Website> read_website(const Json& entry);
Result<Folder> read_folder(const Json& entry);
Result<SavedResources> read_saved_resources(const Json& workspace);
Result<SavedResources> read_saved_resources_from_text(std::string_view stored_json);

}  // namespace quillmar::workspace_access
