#include "discovery/read_bundle.h"

#include <glib.h>

#include "discovery/bundle_info.h"
#include "discovery/desktop_bundle_id.h"
#include "support/unique_handle.h"
#include "support/utf8.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

using KeyFile = UniqueHandle<GKeyFile, g_key_file_free>;
using GText = UniqueHandle<gchar, g_free>;

constexpr const char* kEntryGroup = "Desktop Entry";

bool has_extension(const fs::path& path, std::string_view extension) {
  const std::string actual = path.extension().string();
  return g_ascii_strcasecmp(actual.c_str(), extension.data()) == 0;
}

// CFBundleDisplayName when present as a string; CFBundleName only when the display name is
// absent; the file stem when the chosen key is not a string or neither key exists.
std::optional<std::string> bundle_name(const BundleInfo& info, const fs::path& bundle) {
  const StringKey& chosen = info.display_name.present ? info.display_name : info.name;
  // Text that is not UTF-8 cannot be shown or sent as JSON; it counts as not a string.
  if (chosen.text && utf8::is_valid(*chosen.text)) return chosen.text;
  const std::string stem = bundle.stem().string();
  if (stem.empty()) return std::nullopt;
  return stem;
}

std::optional<InstalledApplication> read_app_bundle(const fs::path& bundle) {
  const auto info = read_bundle_info(bundle);
  if (!info.ok()) return std::nullopt;
  auto name = bundle_name(*info, bundle);
  if (!name) return std::nullopt;
  return InstalledApplication{bundle.string(), std::move(*name), info->identifier, bundle.string()};
}

using TextList = UniqueHandle<gchar*, g_strfreev>;

bool flag(GKeyFile* entry, const char* key) {
  return g_key_file_get_boolean(entry, kEntryGroup, key, nullptr) == TRUE;
}

std::vector<std::string> list_of(GKeyFile* entry, const char* key) {
  const TextList list(g_key_file_get_string_list(entry, kEntryGroup, key, nullptr, nullptr));
  std::vector<std::string> items;
  for (gchar** item = list.get(); item != nullptr && *item != nullptr; ++item) {
    if (**item != '\0' && utf8::is_valid(*item)) items.emplace_back(*item);
  }
  return items;
}

bool list_contains(GKeyFile* entry, const char* key, const char* value) {
  const TextList list(g_key_file_get_string_list(entry, kEntryGroup, key, nullptr, nullptr));
  if (!list) return false;
  for (gchar** item = list.get(); *item != nullptr; ++item) {
    if (std::string_view(*item) == value) return true;
  }
  return false;
}

// OnlyShowIn and NotShowIn against the desktops named in XDG_CURRENT_DESKTOP, in that variable's
// order, the first desktop named in either list deciding; as GIO's g_app_info_should_show.
bool shown_in_current_desktop(GKeyFile* entry) {
  const char* current = g_getenv("XDG_CURRENT_DESKTOP");
  const TextList desktops(g_strsplit(current != nullptr ? current : "", ":", 0));
  for (gchar** desktop = desktops.get(); *desktop != nullptr; ++desktop) {
    if (**desktop == '\0') continue;
    if (list_contains(entry, "OnlyShowIn", *desktop)) return true;
    if (list_contains(entry, "NotShowIn", *desktop)) return false;
  }
  return !g_key_file_has_key(entry, kEntryGroup, "OnlyShowIn", nullptr);
}

// An entry whose TryExec program is not installed is ignored, as by the desktop's own menus.
bool try_exec_found(GKeyFile* entry) {
  const GText program(g_key_file_get_string(entry, kEntryGroup, "TryExec", nullptr));
  if (!program || *program.get() == '\0') return true;
  return GText(g_find_program_in_path(program.get())) != nullptr;
}

// A visible application entry, by the rules GIO applies for the running applications too:
// Type=Application, neither Hidden nor NoDisplay, its TryExec program installed, and shown in the
// current desktop.
std::optional<InstalledApplication> read_desktop_entry(const fs::path& file) {
  const KeyFile entry(g_key_file_new());
  if (!g_key_file_load_from_file(entry.get(), file.c_str(), G_KEY_FILE_NONE, nullptr)) {
    return std::nullopt;
  }
  const GText type(g_key_file_get_string(entry.get(), kEntryGroup, "Type", nullptr));
  if (!type || std::string_view(type.get()) != "Application") return std::nullopt;
  if (flag(entry.get(), "Hidden") || flag(entry.get(), "NoDisplay")) return std::nullopt;
  if (!try_exec_found(entry.get()) || !shown_in_current_desktop(entry.get())) return std::nullopt;

  const GText name(g_key_file_get_string(entry.get(), kEntryGroup, "Name", nullptr));
  std::string shown = name && *name.get() != '\0' ? name.get() : file.stem().string();
  if (shown.empty()) return std::nullopt;
  return InstalledApplication{file.string(),
                              std::move(shown),
                              bundle_id_for_desktop_id(file.filename().string()),
                              file.string(),
                              list_of(entry.get(), "MimeType"),
                              list_of(entry.get(), "Categories")};
}

}  // namespace

std::optional<std::string> application_location(const fs::path& path) {
  std::error_code error;
  if (!has_extension(path, ".desktop")) {
    const fs::path canonical = fs::canonical(path, error);
    if (error) return std::nullopt;
    return canonical.string();
  }
  // A linked entry is an entry of its own desktop file ID: the link is kept, its folder resolved.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const fs::path folder = fs::canonical(path.parent_path(), error);
  if (error) return std::nullopt;
  return (folder / path.filename()).string();
}

std::optional<InstalledApplication> read_bundle(const fs::path& path) {
  // The path is the entry's identity in JSON, so it must be UTF-8 text.
  if (!utf8::is_valid(path.native())) return std::nullopt;
  if (has_extension(path, ".desktop")) return read_desktop_entry(path);
  return read_app_bundle(path);
}

}  // namespace quillmar::discovery
