// SavedResources: the typed view of a workspace's three resource lists. Members not listed here
// are ignored; null for an optional member means no value; a wrong JSON type is an error. The
// launch options (an application's arguments, a folder's or website's Open With application) are
// read for their types only; launching/validate_resources checks their contents.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::workspace_access {

// The application a folder or website is opened with instead of the desktop's default.
struct OpenWith {
  std::string name;
  std::string path;  // a bundle or desktop entry path
  std::optional<std::string> bundle_id;

  bool operator==(const OpenWith&) const = default;
};

struct Application {
  std::string name;
  std::optional<std::string> bundle_id;
  std::optional<std::string> path;
  std::vector<std::string> arguments = {};  // absent: none
};

struct Website {
  std::string url;
  std::optional<OpenWith> open_with = std::nullopt;
};

struct Folder {
  std::string path;
  std::optional<std::string> bookmark;
  bool security_scoped = false;
  std::optional<OpenWith> open_with = std::nullopt;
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
