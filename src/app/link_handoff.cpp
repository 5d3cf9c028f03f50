#include "app/link_handoff.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/linux/glib_handles.h"
#include "platform/shell/link_as_opened.h"

namespace quillmar::app {
namespace {

// GApplication's object path for an application ID: "app.quillmar.desktop" is served at
// "/app/quillmar/desktop".
std::string object_path(std::string_view application_id) {
  std::string path = "/";
  for (const char c : application_id) path += c == '.' ? '/' : c == '-' ? '_' : c;
  return path;
}

// The startup notification the launcher gave us, passed on so that the running window may take
// the focus (GTK sends the same keys).
GVariant* platform_data() {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  if (const char* id = std::getenv("DESKTOP_STARTUP_ID"); id != nullptr && *id != '\0')
    g_variant_builder_add(&builder, "{sv}", "desktop-startup-id", g_variant_new_string(id));
  if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"); token != nullptr && *token != '\0')
    g_variant_builder_add(&builder, "{sv}", "activation-token", g_variant_new_string(token));
  return g_variant_builder_end(&builder);
}

}  // namespace

std::optional<int> hand_links_to_running_instance(int argc, char** argv,
                                                  std::string_view application_id,
                                                  const char* link_scheme) {
  if (argc < 2) return std::nullopt;
  std::vector<std::string> uris;
  for (int i = 1; i < argc; ++i) {
    // Options are for a program that runs itself.
    if (argv[i][0] == '-') return std::nullopt;
    // The same conversion GApplication makes of its command-line files.
    platform::GObjectHandle<GFile> file(g_file_new_for_commandline_arg(argv[i]));
    platform::GCharHandle uri(g_file_get_uri(file.get()));
    uris.push_back(shell::link_as_opened(uri.get(), link_scheme));
  }
  GError* raw_error = nullptr;
  platform::GObjectHandle<GDBusConnection> bus(
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  if (!bus) {
    g_clear_error(&raw_error);
    return std::nullopt;
  }
  GVariantBuilder links;
  g_variant_builder_init(&links, G_VARIANT_TYPE_STRING_ARRAY);
  for (const auto& uri : uris) g_variant_builder_add(&links, "s", uri.c_str());
  // Without auto-start, the call fails at once when no instance owns the name. The parameters
  // are a floating reference, which the call consumes.
  const std::string id(application_id);
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), id.c_str(), object_path(application_id).c_str(), "org.freedesktop.Application",
      "Open", g_variant_new("(as@a{sv})", &links, platform_data()), nullptr,
      G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &raw_error);
  if (reply == nullptr) {
    g_clear_error(&raw_error);
    return std::nullopt;
  }
  g_variant_unref(reply);
  return 0;
}

}  // namespace quillmar::app
