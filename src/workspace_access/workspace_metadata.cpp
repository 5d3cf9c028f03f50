/*
 * Checks a workspace object before it is stored, rule by rule, and stops at the first failure.
 * Four checks run in a fixed order: text, appearance, timestamps, resources. They fetch string
 * members through one helper that treats absent and wrongly typed members alike, so both are
 * reported as missing. The order is part of the behaviour, as it decides the message and lets
 * later checks rely on earlier ones.
 */
#include "workspace_access/workspace_metadata.h"

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "support/rfc3339.h"
#include "support/text.h"

namespace quillmar::workspace_access {
namespace {

// Both limits are inclusive and count Unicode scalars, not bytes, so "é" uses one of the 80.
constexpr std::size_t kMaxNameCharacters = 80;
constexpr std::size_t kMaxDescriptionCharacters = 300;
// Matched exactly, case included: "code" passes and "Code" does not.
constexpr std::array<std::string_view, 6> kIcons = {"app",     "code",     "book",
                                                    "palette", "sparkles", "briefcase"};
constexpr std::string_view kAccent = "persimmon";

// The member as a string, or nullptr when it is absent or of another type.
const std::string* string_member(const Json& object, std::string_view key) {
  // Lets the checks take any JSON value: an array or a bare string ends as "Missing workspace
  // name" in the first check.
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return nullptr;
  // Points into `object` without a copy, so it is valid only while that object lives and is not
  // changed.
  return &found->get_ref<const std::string&>();
}

Error missing(std::string_view key) { return Error{"Missing workspace " + std::string(key)}; }

Status check_text(const Json& workspace) {
  const std::string* name = string_member(workspace, "name");
  if (name == nullptr) return missing("name");
  // Trimming serves only the test for a blank name. The length is taken untrimmed, so 80
  // characters and a trailing space count as 81 and are refused.
  if (text::trim_white_space(*name).empty() || text::scalar_count(*name) > kMaxNameCharacters) {
    return Error{"Invalid workspace name or description"};
  }
  const std::string* description = string_member(workspace, "description");
  if (description == nullptr) return missing("description");
  // An empty description passes; only a missing or overlong one is refused.
  if (text::scalar_count(*description) > kMaxDescriptionCharacters) {
    return Error{"Invalid workspace name or description"};
  }
  return {};
}

Status check_appearance(const Json& workspace) {
  const std::string* icon = string_member(workspace, "icon");
  if (icon == nullptr) return missing("icon");
  if (std::find(kIcons.begin(), kIcons.end(), *icon) == kIcons.end()) {
    return Error{"Invalid workspace icon or accent"};
  }
  const std::string* accent = string_member(workspace, "accent");
  if (accent == nullptr) return missing("accent");
  if (*accent != kAccent) return Error{"Invalid workspace icon or accent"};
  return {};
}

Status check_timestamps(const Json& workspace) {
  for (const std::string_view key : {"createdAt", "updatedAt"}) {
    const std::string* stamp = string_member(workspace, key);
    if (stamp == nullptr) return missing(key);
    if (!rfc3339::is_date_time(*stamp)) return Error{"Invalid workspace timestamp"};
  }
  return {};
}

// The caller has already found a string `id` in the entry, so it is known to be an object here.
// Folders have no rule beyond that id.
Status check_entry(std::string_view list, const Json& entry) {
  if (list == "applications") {
    const auto bundle_id = entry.find("bundleId");
    // The member must be there even when there is no bundle ID, in which case it is null.
    if (bundle_id == entry.end() || !(bundle_id->is_string() || bundle_id->is_null())) {
      return Error{"Application bundle ID missing"};
    }
  } else if (list == "websites") {
    if (string_member(entry, "label") == nullptr) return Error{"Website label missing"};
  }
  return {};
}

Status check_resources(const Json& workspace) {
  // One set for all three lists, so an application and a folder cannot share an id either.
  std::set<std::string, std::less<>> seen_ids;
  for (const std::string_view list : {"applications", "websites", "folders"}) {
    // Calls find on the workspace directly, relying on check_text having passed, which only an
    // object can do.
    const auto entries = workspace.find(list);
    if (entries == workspace.end() || !entries->is_array()) {
      return Error{"Invalid workspace resources"};
    }
    for (const Json& entry : *entries) {
      const std::string* id = string_member(entry, "id");
      if (id == nullptr || id->empty()) return Error{"Missing resource ID"};
      if (!seen_ids.insert(*id).second) return Error{"Resource IDs must be unique"};
      if (auto checked = check_entry(list, entry); !checked.ok()) return checked;
    }
  }
  return {};
}

}  // namespace

Status validate_workspace_metadata(const Json& workspace) {
  // Keep check_text first: it is the one that turns away values that are not objects.
  for (const auto check : {check_text, check_appearance, check_timestamps, check_resources}) {
    if (auto result = check(workspace); !result.ok()) return result;
  }
  return {};
}

}  // namespace quillmar::workspace_access
