/*
 * Builds the lower-case names that the windows of a workspace's applications may carry, and
 * matches windows against them. Names enter through add_name, which lowers them, and
 * carries_name_of lowers the window's side the same way, so plain equality ignores case. Both
 * sides must keep using the same lowering.
 */
#include "window_layouts/application_identity.h"

#include <algorithm>
#include <filesystem>

#include "discovery/desktop_window_class.h"
#include "support/text.h"

namespace quillmar::window_layouts {
namespace {

// A missing member and one of another type both give nullopt, so a damaged entry loses that member
// and keeps the others.
std::optional<std::string> member_text(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

void add_name(ApplicationIdentity& identity, std::string_view name) {
  if (name.empty()) return;
  auto lower = text::lower_case(name);
  if (std::find(identity.window_names.begin(), identity.window_names.end(), lower) ==
      identity.window_names.end()) {
    identity.window_names.push_back(std::move(lower));
  }
}

ApplicationIdentity identify(const Json& entry) {
  ApplicationIdentity identity;
  // With no names the identity matches no window, yet it still takes its place in the list.
  if (!entry.is_object()) return identity;
  identity.resource_id = member_text(entry, "id").value_or("");
  identity.name = member_text(entry, "name").value_or("");
  add_name(identity, identity.name);
  if (const auto bundle_id = member_text(entry, "bundleId")) add_name(identity, *bundle_id);
  if (const auto path = member_text(entry, "path"); path && path->ends_with(".desktop")) {
    // stem drops the last extension: "org.example.Notes.desktop" gives "org.example.Notes".
    add_name(identity, std::filesystem::path(*path).stem().string());
    if (const auto window_class = discovery::desktop_window_class(*path)) {
      add_name(identity, *window_class);
    }
  }
  return identity;
}

}  // namespace

bool ApplicationIdentity::carries_name_of(const WindowInfo& window) const {
  for (const auto* name : {&window.window_class, &window.instance}) {
    if (name->empty()) continue;
    const auto lower = text::lower_case(*name);
    if (std::find(window_names.begin(), window_names.end(), lower) != window_names.end()) {
      return true;
    }
  }
  return false;
}

std::vector<ApplicationIdentity> identify_applications(const Json& workspace) {
  std::vector<ApplicationIdentity> identities;
  const auto found = workspace.find("applications");
  if (found == workspace.end() || !found->is_array()) return identities;
  // Unreadable entries are kept too, so an identity's index equals its entry's position in the
  // list.
  for (const auto& entry : *found) identities.push_back(identify(entry));
  return identities;
}

void add_window_names(ApplicationIdentity& identity, const std::string& window_class,
                      const std::string& instance) {
  add_name(identity, window_class);
  add_name(identity, instance);
}

}  // namespace quillmar::window_layouts
