#include "tools/open/application_lookup.h"

#include <gio/gdesktopappinfo.h>

#include <functional>
#include <system_error>

#include "discovery/application_roots.h"
#include "discovery/bundle_info.h"
#include "discovery/desktop_bundle_id.h"

namespace quillmar::tools {
namespace {

namespace fs = std::filesystem;
using platform::GCharHandle;
using platform::GObjectHandle;

using AppList = UniqueHandle<GList, +[](GList* list) { g_list_free_full(list, g_object_unref); }>;

// The first desktop entry that `matches`, visible entries before hidden ones (NoDisplay).
std::optional<FoundApplication> find_entry(const std::function<bool(GAppInfo*)>& matches) {
  const AppList all(g_app_info_get_all());
  for (const bool visible : {true, false}) {
    for (GList* item = all.get(); item != nullptr; item = item->next) {
      auto* application = static_cast<GAppInfo*>(item->data);
      if (g_app_info_should_show(application) != visible || !matches(application)) continue;
      return FoundApplication{GObjectHandle<GAppInfo>(G_APP_INFO(g_object_ref(application))), {}};
    }
  }
  return std::nullopt;
}

bool has_name(GAppInfo* application, const std::string& name) {
  if (const char* shown = g_app_info_get_name(application); shown && name == shown) return true;
  if (const char* id = g_app_info_get_id(application); id && name + ".desktop" == id) return true;
  if (!G_IS_DESKTOP_APP_INFO(application)) return false;
  const GCharHandle plain(
      g_desktop_app_info_get_string(G_DESKTOP_APP_INFO(application), G_KEY_FILE_DESKTOP_KEY_NAME));
  return plain && name == plain.get();
}

// Bundles sit directly in an application folder.
std::optional<fs::path> find_bundle(const std::function<bool(const fs::path&)>& matches) {
  for (const auto& root : discovery::application_roots()) {
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      const auto& path = it->path();
      if (path.extension() == ".app" && it->is_directory(error) && matches(path)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<FoundApplication> find_application_named(const std::string& name) {
  // A name is one path component; anything else could only lead out of the application folders.
  if (name.find('/') != std::string::npos || name == "." || name == "..") return std::nullopt;
  for (const auto& root : discovery::application_roots()) {
    std::error_code error;
    const auto bundle = root / (name + ".app");
    if (fs::is_directory(bundle, error)) return FoundApplication{{}, bundle};
  }
  return find_entry([&](GAppInfo* application) { return has_name(application, name); });
}

std::optional<FoundApplication> find_application_with_bundle_id(const std::string& bundle_id) {
  if (discovery::has_bundle_id_form(bundle_id)) {
    GDesktopAppInfo* direct = g_desktop_app_info_new((bundle_id + ".desktop").c_str());
    if (direct != nullptr) return FoundApplication{GObjectHandle<GAppInfo>(G_APP_INFO(direct)), {}};
  }
  auto entry = find_entry([&](GAppInfo* application) {
    const char* id = g_app_info_get_id(application);
    return id != nullptr && discovery::bundle_id_for_desktop_id(id) == bundle_id;
  });
  if (entry) return entry;
  auto bundle = find_bundle([&](const fs::path& path) {
    const auto info = discovery::read_bundle_info(path);
    return info.ok() && info->identifier == bundle_id;
  });
  if (bundle) return FoundApplication{{}, std::move(bundle)};
  return std::nullopt;
}

}  // namespace quillmar::tools
