#include "tools/open/transient_scope.h"

#include <cstdio>

#include "platform/linux/glib_handles.h"

namespace quillmar::tools {
namespace {

using platform::GObjectHandle;

// systemd keeps ASCII letters, digits, ":", "_" and "." (not leading) and writes every other
// byte as \xNN.
std::string escape_unit_part(const std::string& text) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == ':' || c == '_' || (c == '.' && i > 0);
    if (kept) {
      escaped += static_cast<char>(c);
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      escaped += code;
    }
  }
  return escaped;
}

std::string desktop_id_of(GDesktopAppInfo* application) {
  if (const char* id = g_app_info_get_id(G_APP_INFO(application))) return id;
  // An entry opened by its path has no ID of its own; its file name stands for it.
  const char* file = g_desktop_app_info_get_filename(application);
  if (file == nullptr) return {};
  const platform::GCharHandle name(g_path_get_basename(file));
  return name.get();
}

}  // namespace

std::string application_scope_name(const std::string& desktop_id, const std::string& random) {
  std::string id = desktop_id;
  if (id.ends_with(".desktop")) id.resize(id.size() - 8);
  return "app-" + escape_unit_part(id) + "-" + random + ".scope";
}

void start_in_application_scope(GDesktopAppInfo* application, GPid pid, gpointer) {
  const std::string id = desktop_id_of(application);
  if (id.empty() || pid <= 0) return;
  GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return;
  char random[17];
  std::snprintf(random, sizeof random, "%08x%08x", g_random_int(), g_random_int());

  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE("a(sv)"));
  GVariantBuilder pids;
  g_variant_builder_init(&pids, G_VARIANT_TYPE("au"));
  g_variant_builder_add(&pids, "u", static_cast<guint32>(pid));
  g_variant_builder_add(&properties, "(sv)", "PIDs", g_variant_builder_end(&pids));
  // The scope goes once its processes have ended, also when one of them failed.
  g_variant_builder_add(&properties, "(sv)", "CollectMode",
                        g_variant_new_string("inactive-or-failed"));
  const std::string name = application_scope_name(id, random);
  GVariant* parameters =
      g_variant_new("(ssa(sv)a(sa(sv)))", name.c_str(), "fail", &properties, nullptr);
  // Where no service manager owns the name, the call fails and the application stays as it was
  // started; nothing is started on demand for it.
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
      "org.freedesktop.systemd1.Manager", "StartTransientUnit", parameters, G_VARIANT_TYPE("(o)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, nullptr);
  if (reply != nullptr) g_variant_unref(reply);
}

}  // namespace quillmar::tools
