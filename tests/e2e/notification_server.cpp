// notification_server FILE [body-markup]: a notification server for tests on the session bus. It
// owns org.freedesktop.Notifications and appends every notification it is sent to FILE as one line,
// "APP-NAME|ICON|SUMMARY|BODY" (line feeds in the body as "\n"). It writes "ready" to standard
// output once it owns the name, and ends when the bus goes away. With "body-markup" it says that it
// reads markup in bodies, as many servers do.
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

// GDBus checks each incoming call against this description before on_call runs, so the handler can
// unpack arguments by position without testing their types.
constexpr char kInterface[] = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
    <arg type="u" direction="out"/>
  </method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
</interface></node>)";

const char* g_file = nullptr;
bool g_markup = false;
// Starts at 1 because the notification protocol does not allow 0 as an id.
guint32 g_next_id = 1;

// Keeps a body on one line of FILE: the three characters "a", line feed, "b" come out as the four
// characters a\nb.
std::string one_line(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c)
    out += *c == '\n' ? std::string("\\n") : std::string(1, *c);
  return out;
}

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  const std::string name = method;
  if (name == "Notify") {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    // "&s" borrows the string from parameters, so nothing is freed here and the pointers must not
    // outlive this call. Child 1, the id to replace, is skipped.
    g_variant_get_child(parameters, 0, "&s", &app);
    g_variant_get_child(parameters, 2, "&s", &icon);
    g_variant_get_child(parameters, 3, "&s", &summary);
    g_variant_get_child(parameters, 4, "&s", &body);
    // The file is closed before the reply goes out, so a caller that has its reply can already
    // read the line. If the file can't be opened, the call is still answered.
    if (FILE* out = std::fopen(g_file, "a")) {
      std::fprintf(out, "%s|%s|%s|%s\n", app, icon, summary, one_line(body).c_str());
      std::fclose(out);
    }
    // A notification meant to replace another gets a fresh id too: the first call returns 1, the
    // second 2.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", g_next_id++));
  } else if (name == "GetCapabilities") {
    // "^as" reads up to the first null, so without markup the list ends after "body".
    const gchar* const capabilities[] = {"body", g_markup ? "body-markup" : nullptr, nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(ssss)", "notification_server", "tests", "1", "1.2"));
  } else {
    // Of the declared methods only CloseNotification gets here; null sends an empty reply.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

const GDBusInterfaceVTable kVTable = {on_call, nullptr, nullptr, {}};

// Runs once the bus is connected but before the name is requested, so the object is in place when
// clients first see the name.
void on_bus(GDBusConnection* bus, const gchar*, gpointer) {
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                    &kVTable, nullptr, nullptr, nullptr);
  // The registration holds its own reference to the interface description.
  g_dbus_node_info_unref(node);
}

void on_name(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  // Standard output to a pipe is buffered, so without the flush a waiting test would not see the
  // line.
  std::fflush(stdout);
}

// Also called when another process already owns the name; the program then ends without printing
// "ready".
void on_lost(GDBusConnection*, const gchar*, gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "body-markup")) {
    std::fprintf(stderr, "usage: notification_server FILE [body-markup]\n");
    return 64;
  }
  g_file = argv[1];
  // The check above lets a third argument through only if it is "body-markup", so the count is
  // enough.
  g_markup = argc == 3;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                 on_bus, on_name, on_lost, loop, nullptr);
  g_main_loop_run(loop);
  return 0;
}
