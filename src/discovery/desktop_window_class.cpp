/*
 * Loads a desktop entry with GLib's key-file parser and copies out its window class, leaving both
 * GLib allocations to handles that outlast the copy.
 */
#include "discovery/desktop_window_class.h"

#include <glib.h>

#include "support/unique_handle.h"

namespace quillmar::discovery {

std::optional<std::string> desktop_window_class(const std::filesystem::path& entry) {
  using KeyFile = UniqueHandle<GKeyFile, g_key_file_free>;
  using GText = UniqueHandle<gchar, g_free>;
  const KeyFile file(g_key_file_new());
  if (!g_key_file_load_from_file(file.get(), entry.c_str(), G_KEY_FILE_NONE, nullptr)) {
    return std::nullopt;
  }
  const GText window_class(
      g_key_file_get_string(file.get(), "Desktop Entry", "StartupWMClass", nullptr));
  // An empty value counts the same as a missing key.
  if (!window_class || *window_class.get() == '\0') return std::nullopt;
  return std::string(window_class.get());
}

}  // namespace quillmar::discovery
