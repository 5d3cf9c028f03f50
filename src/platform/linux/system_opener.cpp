/*
 * Asks GIO to launch the default handler for an address and turns a failure into an Error naming
 * the address and the reason.
 */
#include "platform/linux/system_opener.h"

#include <gio/gio.h>

#include "platform/linux/glib_handles.h"

namespace quillmar::platform {

Status open_with_system(const std::string& uri) {
  GError* raw_error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw_error)) {
    GErrorHandle error(raw_error);
    return Error{"Could not open " + uri + ": " +
                 (error ? error->message : "no application handles it")};
  }
  return {};
}

}  // namespace quillmar::platform
