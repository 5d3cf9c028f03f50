/*
 * Turns a workspace's JSON into typed lists of applications, websites and folders. Text is parsed
 * first, then one template walks each list and hands every entry to the reader for its kind, which
 * pulls members out through small helpers for required strings, optional strings, string lists and
 * the nested `openWith` object. Each stage returns a Result and the first error ends the read, so
 * a caller gets complete lists or one message, not a partial set.
 */
#include "workspace_access/saved_resources.h"

namespace quillmar::workspace_access {
namespace {

// Null counts as a wrong type here, not as a missing field. An empty string passes, since only the
// type is checked.
Result<std::string> required_string(const Json& entry, std::string_view key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return Error{"missing field `" + std::string(key) + "`"};
  if (!found->is_string()) return Error{"invalid type for `" + std::string(key) + "`"};
  return found->get<std::string>();
}

// Success has two layers: the Result says whether the type was acceptable, the optional inside
// whether there was a value. Absent and null give an empty optional, while "" stays a present
// value.
Result<std::optional<std::string>> optional_string(const Json& entry, std::string_view key) {
  const auto found = entry.find(key);
  if (found == entry.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return Error{"invalid type for `" + std::string(key) + "`"};
  return std::optional<std::string>(found->get<std::string>());
}

Error not_an_object() { return Error{"expected an object"}; }

// `arguments`: absent, or an array of strings.
Result<std::vector<std::string>> string_list(const Json& entry, std::string_view key) {
  const auto found = entry.find(key);
  // Only absence gives the empty list; null goes on to the array check and is refused, unlike in
  // optional_string.
  if (found == entry.end()) return std::vector<std::string>();
  // Shared by both refusals below, so a non-array and a bad item read alike. ["a",1] copies "a",
  // fails at 1 and drops what was collected.
  const Error wrong{"invalid type for `" + std::string(key) + "`: expected a list of strings"};
  if (!found->is_array()) return wrong;
  std::vector<std::string> items;
  items.reserve(found->size());
  for (const Json& item : *found) {
    if (!item.is_string()) return wrong;
    items.push_back(item.get<std::string>());
  }
  return items;
}

// `openWith`: absent or null (the default application), or {name, path, bundleId}.
Result<std::optional<OpenWith>> open_with(const Json& entry) {
  const auto found = entry.find("openWith");
  if (found == entry.end() || found->is_null()) return std::optional<OpenWith>();
  if (!found->is_object()) return Error{"invalid type for `openWith`: expected an object or null"};
  auto name = required_string(*found, "name");
  // The prefix tells a fault inside the nested object from one in the entry itself: a folder also
  // has a `path` of its own.
  if (!name.ok()) return Error{"`openWith`: " + name.error()};
  auto path = required_string(*found, "path");
  if (!path.ok()) return Error{"`openWith`: " + path.error()};
  auto bundle_id = optional_string(*found, "bundleId");
  if (!bundle_id.ok()) return Error{"`openWith`: " + bundle_id.error()};
  return std::optional<OpenWith>(
      OpenWith{std::move(name).value(), std::move(path).value(), std::move(bundle_id).value()});
}

// A list must be present, though it may be empty. `read` makes one T from one entry, and the items
// keep the order of the JSON.
template <class T>
Result<std::vector<T>> read_list(const Json& workspace, std::string_view key,
                                 Result<T> (*read)(const Json&)) {
  const auto found = workspace.find(key);
  if (found == workspace.end()) return Error{"missing field `" + std::string(key) + "`"};
  if (!found->is_array()) return Error{"invalid type for `" + std::string(key) + "`"};
  std::vector<T> items;
  items.reserve(found->size());
  for (const Json& entry : *found) {
    auto item = read(entry);
    // The entry's message goes up unchanged, without the list's name or the entry's position.
    if (!item.ok()) return item.take_error();
    items.push_back(std::move(item).value());
  }
  return items;
}

}  // namespace

// When several members are wrong, the order of the checks decides which one is reported: name,
// bundleId, path, then arguments.
Result<Application> read_application(const Json& entry) {
  if (!entry.is_object()) return not_an_object();
  auto name = required_string(entry, "name");
  if (!name.ok()) return name.take_error();
  auto bundle_id = optional_string(entry, "bundleId");
  if (!bundle_id.ok()) return bundle_id.take_error();
  auto path = optional_string(entry, "path");
  if (!path.ok()) return path.take_error();
  auto arguments = string_list(entry, "arguments");
  if (!arguments.ok()) return arguments.take_error();
  return Application{std::move(name).value(), std::move(bundle_id).value(), std::move(path).value(),
                     std::move(arguments).value()};
}

// `label` is not read here, although validate_workspace_metadata requires it.
Result<Website> read_website(const Json& entry) {
  if (!entry.is_object()) return not_an_object();
  auto url = required_string(entry, "url");
  if (!url.ok()) return url.take_error();
  auto chosen = open_with(entry);
  if (!chosen.ok()) return chosen.take_error();
  return Website{std::move(url).value(), std::move(chosen).value()};
}

Result<Folder> read_folder(const Json& entry) {
  if (!entry.is_object()) return not_an_object();
  auto path = required_string(entry, "path");
  if (!path.ok()) return path.take_error();
  auto bookmark = optional_string(entry, "bookmark");
  if (!bookmark.ok()) return bookmark.take_error();
  bool security_scoped = false;
  // Absent means false; null is not a boolean and is refused like any other wrong type.
  if (const auto found = entry.find("securityScoped"); found != entry.end()) {
    if (!found->is_boolean()) return Error{"invalid type for `securityScoped`"};
    security_scoped = found->get<bool>();
  }
  auto chosen = open_with(entry);
  if (!chosen.ok()) return chosen.take_error();
  // Members are filled by position, so this order must follow the declaration in Folder. The
  // values are moved out only after every Result was found ok.
  return Folder{std::move(path).value(), std::move(bookmark).value(), security_scoped,
                std::move(chosen).value()};
}

Result<SavedResources> read_saved_resources(const Json& workspace) {
  if (!workspace.is_object()) return not_an_object();
  auto applications = read_list<Application>(workspace, "applications", read_application);
  if (!applications.ok()) return applications.take_error();
  auto websites = read_list<Website>(workspace, "websites", read_website);
  if (!websites.ok()) return websites.take_error();
  auto folders = read_list<Folder>(workspace, "folders", read_folder);
  if (!folders.ok()) return folders.take_error();
  return SavedResources{std::move(applications).value(), std::move(websites).value(),
                        std::move(folders).value()};
}

// A parse failure is passed on with the parser's message. The strings in the result are copies, so
// they outlive both the parsed tree and `stored_json`.
Result<SavedResources> read_saved_resources_from_text(std::string_view stored_json) {
  auto parsed = json::parse(stored_json);
  if (!parsed.ok()) return parsed.take_error();
  return read_saved_resources(*parsed);
}

}  // namespace quillmar::workspace_access
