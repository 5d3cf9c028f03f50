/*
 * Wraps the workspace list in a document with a format name and a version, and unwraps it again.
 * Reading works from the outside in: JSON with unique keys, then format, version and each
 * workspace. It stops at the first thing that is wrong, so an error names one problem and no
 * partial list is returned.
 */
#include "cli/library_document.h"

#include <set>

#include "cli/texts.h"

namespace quillmar::cli {
namespace {

// Looks only at what the import relies on, the object and its id; other members pass unchecked.
// Positions in the messages count from 1, so index 1 is "workspace 2".
Status check_workspaces(const Json& workspaces) {
  if (!workspaces.is_array()) return Error{texts::damaged_library("\"workspaces\" is not a list")};
  std::set<std::string, std::less<>> ids;
  for (std::size_t index = 0; index < workspaces.size(); ++index) {
    const auto& workspace = workspaces[index];
    const auto where = "workspace " + std::to_string(index + 1);
    if (!workspace.is_object()) return Error{texts::damaged_library(where + " is not an object")};
    const auto id = workspace.find("id");
    // The order matters: `get_ref` throws on anything but a string, so the type is tested first.
    if (id == workspace.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      return Error{texts::damaged_library(where + " has no id")};
    }
    // `second` is false when the id was already in the set, so the later of two equal ids is the
    // one reported.
    if (!ids.insert(id->get<std::string>()).second) {
      return Error{texts::damaged_library(where + " repeats the id \"" +
                                          texts::single_line(id->get<std::string>()) + "\"")};
    }
  }
  return {};
}

}  // namespace

std::string write_library_document(const Json& workspaces) {
  const Json document = {
      {"format", kLibraryFormat}, {"version", kLibraryVersion}, {"workspaces", workspaces}};
  // The strict handler makes `dump` throw on invalid UTF-8 instead of replacing or dropping bytes.
  return document.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
}

Result<Json> read_library_document(std::string_view text) {
  // Stored records refuse a key given twice; so does their export, rather than keep the last.
  std::string repeated_key;
  auto parsed = json::parse_unique_keys(text, &repeated_key);
  if (!parsed.ok() && !repeated_key.empty()) {
    return Error{texts::damaged_library("the key \"" + texts::single_line(repeated_key) +
                                        "\" is given twice")};
  }
  if (!parsed.ok()) return Error{texts::not_json(parsed.error())};
  auto& document = *parsed;
  // `value` throws on a non-object, hence the test before it. A missing format reads as null and
  // is refused too.
  if (!document.is_object() || document.value("format", Json()) != kLibraryFormat) {
    return Error{texts::not_a_library()};
  }
  const auto version = document.value("version", Json());
  if (version != kLibraryVersion) return Error{texts::other_version(json::write_compact(version))};
  auto workspaces = document.value("workspaces", Json());
  if (auto checked = check_workspaces(workspaces); !checked.ok()) return checked.take_error();
  return workspaces;
}

}  // namespace quillmar::cli
