#include "platform/linux/desktop_notification.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/linux/glib_handles.h"

namespace quillmar::platform {
namespace {

constexpr int kCallTimeoutMs = 3000;
constexpr char kApplicationIcon[] = "app.quillmar.desktop";

// GIO would otherwise try to start a bus (dbus-launch) when the session has none.
bool has_session_bus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime && *runtime &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

std::string escaped(std::string_view text) {
  GCharHandle markup(g_markup_escape_text(text.data(), static_cast<gssize>(text.size())));
  return markup.get();
}

}  // namespace

Status show_desktop_notification(std::string_view summary, std::string_view body) {
  if (!has_session_bus()) return Error{"There is no session bus to show a notification on."};
  GError* error = nullptr;
  GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  if (!bus) {
    GErrorHandle owned(error);
    return Error{owned->message};
  }
  const std::string title(summary);
  const gchar* const kNoActions[] = {nullptr};
  const std::string text = escaped(body);
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                        g_variant_new_string("app.quillmar.desktop"));
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susss^asa{sv}i)", "Quillmar", 0u, kApplicationIcon, title.c_str(),
                    text.c_str(), kNoActions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
  if (reply == nullptr) {
    GErrorHandle owned(error);
    return Error{owned->message};
  }
  g_variant_unref(reply);
  return {};
}

}  // namespace quillmar::platform
