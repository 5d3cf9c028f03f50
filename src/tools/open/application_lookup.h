// Finding an installed application by the name or bundle ID the launch gives: a .app bundle in
// one of the application folders (discovery/application_roots.h), or a desktop entry (its Name,
// its display name or its desktop file ID; its bundle ID as discovery/desktop_bundle_id.h gives
// it). By name, a bundle NAME.app wins; by bundle ID, a desktop entry wins.
#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/linux/glib_handles.h"

namespace quillmar::tools {

struct FoundApplication {
  platform::GObjectHandle<GAppInfo> entry;      // set for a desktop entry
  std::optional<std::filesystem::path> bundle;  // set for a bundle
};

std::optional<FoundApplication> find_application_named(const std::string& name);
std::optional<FoundApplication> find_application_with_bundle_id(const std::string& bundle_id);

}  // namespace quillmar::tools
