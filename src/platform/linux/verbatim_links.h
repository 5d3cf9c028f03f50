// Links of the program's own scheme stay exactly as given when GIO turns them into files and back,
// as GApplication does with the links it is opened with. With GVfs loaded (as on a GNOME
// desktop), GIO rewrites an address it has no backend for into its generic form and adds a path
// ("quillmar://launch-workspace/?…"): not the link that was opened. GIO's own local handling keeps
// such an address as it is, so the scheme is handed to it. Header only: the small start-up
// program that hands links to a running instance uses it without the platform library.
#pragma once

#include <gio/gio.h>

namespace quillmar::platform {

inline GFile* verbatim_link_file(GVfs*, const char* identifier, gpointer) {
  return g_vfs_get_file_for_uri(g_vfs_get_local(), identifier);
}

// Call before any link of `scheme` becomes a file; registering twice changes nothing.
inline void keep_links_verbatim(const char* scheme) {
  g_vfs_register_uri_scheme(g_vfs_get_default(), scheme, verbatim_link_file, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
}

}  // namespace quillmar::platform
