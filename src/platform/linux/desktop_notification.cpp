/*
 * Sends one Notify call to the desktop's notification server and turns a failure into an Error. It
 * checks for a session bus, connects, asks the server whether it reads markup, and then sends the
 * body escaped or as it is. The calls are synchronous, so the calling thread waits for each reply.
 */
#include "platform/linux/desktop_notification.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/linux/glib_handles.h"

namespace quillmar::platform {
namespace {

// Applies to each call separately, so GetCapabilities and Notify together can wait up to 6
// seconds.
constexpr int kCallTimeoutMs = 3000;
constexpr char kApplicationIcon[] = "app.quillmar.desktop";

// GIO would otherwise try to start a bus (dbus-launch) when the session has none.
bool has_session_bus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Selects the overload of exists that does not throw; a failed lookup counts as no bus.
  std::error_code error;
  return runtime && *runtime &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// Returns a reply the caller must unref, or null with `error` set if one was passed.
GVariant* call(GDBusConnection* bus, const char* method, GVariant* parameters,
               const GVariantType* reply_type, GError** error) {
  return g_dbus_connection_call_sync(
      bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", method, parameters, reply_type, G_DBUS_CALL_FLAGS_NONE,
      kCallTimeoutMs, nullptr, error);
}

// A server that reads markup in the body would take workspace text such as "<b>" as markup; one
// that does not shows the text as it is, escapes included.
bool reads_markup(GDBusConnection* bus) {
  // A failure here is ignored and read as no markup, since Notify will report a broken server
  // itself.
  GVariant* reply = call(bus, "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"), nullptr);
  if (reply == nullptr) return false;
  GVariant* capabilities = g_variant_get_child_value(reply, 0);
  gsize count = 0;
  const gchar** items = g_variant_get_strv(capabilities, &count);
  bool markup = false;
  for (gsize i = 0; i < count; ++i) markup = markup || std::string_view(items[i]) == "body-markup";
  // Only the array is freed: the strings belong to `capabilities`, so they must not be used after
  // its unref.
  g_free(items);
  g_variant_unref(capabilities);
  g_variant_unref(reply);
  return markup;
}

// Turns "<b>" into "&lt;b&gt;". The length is passed because a string_view need not end in a zero
// byte.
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
  const std::string text = reads_markup(bus.get()) ? escaped(body) : std::string(body);
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                        g_variant_new_string("app.quillmar.desktop"));
  // Id 0 replaces no earlier notification, and -1 leaves the expiry to the server. Building the
  // tuple consumes `hints`, so it needs no clearing.
  GVariant* reply = call(bus.get(), "Notify",
                         g_variant_new("(susss^asa{sv}i)", "Quillmar", 0u, kApplicationIcon,
                                       title.c_str(), text.c_str(), kNoActions, &hints, -1),
                         G_VARIANT_TYPE("(u)"), &error);
  if (reply == nullptr) {
    GErrorHandle owned(error);
    return Error{owned->message};
  }
  g_variant_unref(reply);
  return {};
}

}  // namespace quillmar::platform
