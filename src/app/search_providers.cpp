/*
 * Answers desktop search calls over the session bus from the workspace library, then ends once
 * calls stop coming. The run function owns the bus name and drives a GLib main loop; acquiring the
 * bus registers one object for each of the two interfaces, and both share a single method handler.
 * That handler restarts the idle timer, has the answer function pick the reply by method name, and
 * sends back a value or an error. Opening a result or a search starts this program again as a
 * separate process, so the loop stays free for further calls. One Service on the run function's
 * stack is the state the callbacks share.
 */
#include "app/search_providers.h"

#include <gio/gio.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/library.h"
#include "desktop_search/workspace_search.h"
#include "pinned_entries/pinned_entry.h"
#include "platform/linux/glib_handles.h"
#include "support/text.h"

namespace quillmar::app {
namespace {

constexpr char kBusName[] = "app.quillmar.desktop.SearchProvider";
constexpr char kGnomePath[] = "/app/quillmar/desktop/SearchProvider";
constexpr char kKRunnerPath[] = "/app/quillmar/desktop/KRunner";
constexpr char kIcon[] = "app.quillmar.desktop";
// Counted from the start of the latest call, or from start-up when none has come.
constexpr guint kIdleExitSeconds = 60;
// KRunner's match types: a name typed in full, else a part of something.
constexpr int kExactMatch = 100;
constexpr int kPossibleMatch = 30;
// Goes out as the action's id in the Actions reply and comes back as Run's actionId, so both sides
// must use this same constant.
constexpr char kShowAction[] = "show";

// GDBus checks incoming calls against these signatures before the handler sees them, which is why
// the code below reads arguments by position without testing their types. The order of the two
// interfaces matters too: on_bus_acquired picks them by index, GNOME's first and KRunner's second.
constexpr char kInterfaces[] = R"xml(<node>
  <interface name="org.gnome.Shell.SearchProvider2">
    <method name="GetInitialResultSet">
      <arg type="as" name="terms" direction="in"/><arg type="as" name="results" direction="out"/>
    </method>
    <method name="GetSubsearchResultSet">
      <arg type="as" name="previous_results" direction="in"/>
      <arg type="as" name="terms" direction="in"/><arg type="as" name="results" direction="out"/>
    </method>
    <method name="GetResultMetas">
      <arg type="as" name="identifiers" direction="in"/>
      <arg type="aa{sv}" name="metas" direction="out"/>
    </method>
    <method name="ActivateResult">
      <arg type="s" name="identifier" direction="in"/><arg type="as" name="terms" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="LaunchSearch">
      <arg type="as" name="terms" direction="in"/><arg type="u" name="timestamp" direction="in"/>
    </method>
  </interface>
  <interface name="org.kde.krunner1">
    <method name="Actions"><arg type="a(sss)" name="matches" direction="out"/></method>
    <method name="Match">
      <arg type="s" name="query" direction="in"/>
      <arg type="a(sssida{sv})" name="matches" direction="out"/>
    </method>
    <method name="Run">
      <arg type="s" name="matchId" direction="in"/><arg type="s" name="actionId" direction="in"/>
    </method>
  </interface>
</node>)xml";

// Passed to the GLib callbacks as their data pointer, so it must outlive the loop and stay at one
// address. An idle_timer of 0 means that no timer is pending.
struct Service {
  const session::PlatformServices& platform;
  platform::GMainLoopHandle loop{g_main_loop_new(nullptr, FALSE)};
  guint idle_timer = 0;
};

gboolean quit_when_idle(gpointer data) {
  auto* service = static_cast<Service*>(data);
  // Returning G_SOURCE_REMOVE destroys this source, so its id is forgotten here; otherwise the
  // clean-up after the loop would try to remove a source that is already gone.
  service->idle_timer = 0;
  g_main_loop_quit(service->loop.get());
  return G_SOURCE_REMOVE;
}

void restart_idle_timer(Service& service) {
  // The old timer goes first, so at most one is pending and an earlier deadline cannot end the
  // loop after a newer call.
  if (service.idle_timer != 0) g_source_remove(service.idle_timer);
  service.idle_timer = g_timeout_add_seconds(kIdleExitSeconds, quit_when_idle, &service);
}

// The library as `quillmar list` reads it, fresh for every call: the window may have changed it.
Result<Json> read_library(const Service& service) {
  const session::HeadlessSession session(service.platform);
  return cli::list_library(session);
}

// The strings of a call's argument `index`, an `as`.
std::vector<std::string> strings_at(GVariant* parameters, gsize index) {
  // The child value comes with a reference of its own, which the handle releases. The "&s" format
  // below lends pointers into this array, so each string is copied into the result before the
  // handle goes.
  const platform::GVariantHandle array(g_variant_get_child_value(parameters, index));
  std::vector<std::string> out;
  GVariantIter iter;
  const gchar* item = nullptr;
  g_variant_iter_init(&iter, array.get());
  while (g_variant_iter_next(&iter, "&s", &item)) out.emplace_back(item);
  return out;
}

// Returns a floating reference, which the "@as" in the caller's g_variant_new takes over. The type
// is given outright, so an empty list still makes a valid empty array.
GVariant* string_array(const std::vector<std::string>& items) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
  for (const auto& item : items) g_variant_builder_add(&builder, "s", item.c_str());
  return g_variant_builder_end(&builder);
}

// Relies on result_metas giving no entry for an id that the library does not hold.
bool in_library(const Json& library, const std::string& id) {
  return !desktop_search::result_metas(library, {id}).empty();
}

// Starts this program with `arguments`, detached from the call: a launch can take a while.
Status start_this_program(const std::vector<std::string>& arguments) {
  const auto program = pinned_entries::this_program();
  if (!program.ok()) return program.take_error();
  // These pointers borrow from the program's path and from the arguments, both of which live until
  // the spawn call returns. GLib needs the closing null pointer to find the end of the list.
  std::vector<const gchar*> argv{program->c_str()};
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  GError* error = nullptr;
  // No search-path flag is set, so the program is run by the path given and not looked up in PATH.
  // The cast is there because GLib's signature lacks the const.
  if (!g_spawn_async(nullptr, const_cast<gchar**>(argv.data()), nullptr, G_SPAWN_DEFAULT, nullptr,
                     nullptr, nullptr, &error)) {
    platform::GErrorHandle owned(error);
    return Error{owned->message};
  }
  return {};
}

// The same launch as `quillmar launch`, with its notification of what failed. Only ids of the
// library are passed on: a caller on the bus cannot make it look up anything else.
Status launch(const Json& library, const std::string& id) {
  if (!in_library(library, id)) return Error{"No workspace has the id \"" + id + "\"."};
  // The "--" is the customary end of options, placed so that an id beginning with a dash is not
  // taken for one.
  return start_this_program({"launch", "--", id});
}

// The window with its search filled in (a second start hands the link to a running window).
Status show_search(const std::string& text) {
  // With no reserved characters allowed and UTF-8 escaped as well, the text cannot break out of
  // the query value: "a b&c" becomes "a%20b%26c". The link begins with "quillmar:", so main sends
  // it straight to the desktop start without trying the command line.
  platform::GCharHandle escaped(g_uri_escape_string(text.c_str(), nullptr, FALSE));
  return start_this_program({std::string("quillmar://search?q=") + escaped.get()});
}

// Puts one space between terms and none in front: "tax" and "2024" give "tax 2024".
std::string joined(const std::vector<std::string>& terms) {
  std::string text;
  for (const auto& term : terms) text += (text.empty() ? "" : " ") + term;
  return text;
}

// Builds one dictionary per entry that the search module returns, so the reply can be shorter than
// the list of ids asked for.
GVariant* result_metas(const Json& library, const std::vector<std::string>& ids) {
  GVariantBuilder metas;
  g_variant_builder_init(&metas, G_VARIANT_TYPE("aa{sv}"));
  for (const auto& meta : desktop_search::result_metas(library, ids)) {
    GVariantBuilder entry;
    g_variant_builder_init(&entry, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&entry, "{sv}", "id", g_variant_new_string(meta.id.c_str()));
    g_variant_builder_add(&entry, "{sv}", "name", g_variant_new_string(meta.name.c_str()));
    g_variant_builder_add(&entry, "{sv}", "description",
                          g_variant_new_string(meta.description.c_str()));
    g_variant_builder_add(&entry, "{sv}", "gicon", g_variant_new_string(kIcon));
    // Ending the inner builder yields a floating value, which the outer builder takes over, so
    // nothing has to be released here.
    g_variant_builder_add_value(&metas, g_variant_builder_end(&entry));
  }
  return g_variant_builder_end(&metas);
}

GVariant* krunner_matches(const Json& library, const std::string& query) {
  const auto ids = desktop_search::find_workspaces(library, desktop_search::query_terms(query));
  const auto metas = desktop_search::result_metas(library, ids);
  GVariantBuilder matches;
  g_variant_builder_init(&matches, G_VARIANT_TYPE("a(sssida{sv})"));
  // KRunner sorts by relevance: falling relevance keeps library order.
  for (std::size_t i = 0; i < metas.size(); ++i) {
    const auto& meta = metas[i];
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "subtext",
                          g_variant_new_string(meta.description.c_str()));
    // The whole query is compared with the whole name, ignoring case: for a workspace named "Tax
    // Notes", "tax notes" is an exact match while "tax" is a possible one.
    const bool exact = text::lower_case(meta.name) == text::lower_case(query);
    // Dividing by the count plus one keeps the last relevance above zero: three matches get 1.0,
    // 0.75 and 0.5.
    g_variant_builder_add(&matches, "(sssida{sv})", meta.id.c_str(), meta.name.c_str(), kIcon,
                          exact ? kExactMatch : kPossibleMatch,
                          1.0 - static_cast<double>(i) / static_cast<double>(metas.size() + 1),
                          &properties);
  }
  return g_variant_builder_end(&matches);
}

GVariant* krunner_actions() {
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("a(sss)"));
  g_variant_builder_add(&actions, "(sss)", kShowAction, "Show in Quillmar", kIcon);
  return g_variant_builder_end(&actions);
}

// The reply to one call: a value (maybe none) or a message.
Result<GVariant*> answer(const Service& service, const std::string& method, GVariant* parameters) {
  // Actions and LaunchSearch are handled before the library is read, as they need nothing from it
  // and so still work when reading fails.
  if (method == "Actions") return g_variant_new("(@a(sss))", krunner_actions());
  if (method == "LaunchSearch") {
    const auto shown = show_search(joined(strings_at(parameters, 0)));
    if (!shown.ok()) return shown.take_error();
    // A null value stands for success without a result; GDBus sends it as an empty reply.
    return static_cast<GVariant*>(nullptr);
  }
  const auto library = read_library(service);
  if (!library.ok()) return library.take_error();
  if (method == "GetInitialResultSet" || method == "GetSubsearchResultSet") {
    const bool narrowing = method == "GetSubsearchResultSet";
    // The narrowing call carries the previous results as its first argument, which moves the terms
    // to the second.
    const auto terms = strings_at(parameters, narrowing ? 1 : 0);
    const auto ids =
        narrowing ? desktop_search::narrow_workspaces(*library, strings_at(parameters, 0), terms)
                  : desktop_search::find_workspaces(*library, terms);
    return g_variant_new("(@as)", string_array(ids));
  }
  if (method == "GetResultMetas") {
    return g_variant_new("(@aa{sv})", result_metas(*library, strings_at(parameters, 0)));
  }
  if (method == "Match") {
    const gchar* query = nullptr;
    g_variant_get(parameters, "(&s)", &query);
    return g_variant_new("(@a(sssida{sv}))", krunner_matches(*library, query));
  }
  // The remaining methods act on one id. It stays null unless one of the two methods below fills
  // it, which is how an unknown method is told apart. ActivateResult has no action, so the empty
  // default leads it to the launch.
  const gchar* id = nullptr;
  const gchar* action = "";
  if (method == "ActivateResult") g_variant_get_child(parameters, 0, "&s", &id);
  if (method == "Run") g_variant_get(parameters, "(&s&s)", &id, &action);
  if (id == nullptr) return Error{"Unknown method " + method + "."};
  if (std::string(action) == kShowAction) {
    // The link searches by text, so the id is first turned into the workspace's name.
    const auto metas = desktop_search::result_metas(*library, {id});
    if (metas.empty()) return Error{"No workspace has the id \"" + std::string(id) + "\"."};
    const auto shown = show_search(metas.front().name);
    if (!shown.ok()) return shown.take_error();
    return static_cast<GVariant*>(nullptr);
  }
  const auto launched = launch(*library, id);
  if (!launched.ok()) return launched.take_error();
  return static_cast<GVariant*>(nullptr);
}

// The one place where a call's stray exception becomes its error reply.
void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto& service = *static_cast<Service*>(data);
  restart_idle_timer(service);
  // Exceptions must not travel through GLib's C frames, so they are caught here. Each path answers
  // the invocation exactly once, which also hands its ownership back to GDBus.
  try {
    const auto reply = answer(service, method, parameters);
    if (!reply.ok()) {
      g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                                    reply.error().c_str());
      return;
    }
    g_dbus_method_invocation_return_value(invocation, *reply);
  } catch (const std::exception& failure) {
    g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                                  failure.what());
  }
}

const GDBusInterfaceVTable kVTable = {on_method_call, nullptr, nullptr, {}};

// GDBus calls this before it requests the name, so the objects are in place by the time callers
// can reach them through it.
void on_bus_acquired(GDBusConnection* bus, const gchar*, gpointer data) {
  GError* error = nullptr;
  const UniqueHandle<GDBusNodeInfo, g_dbus_node_info_unref> node(
      g_dbus_node_info_new_for_xml(kInterfaces, &error));
  if (node == nullptr) {
    platform::GErrorHandle owned(error);
    std::cerr << "quillmar: " << owned->message << '\n';
    return;
  }
  const std::pair<const char*, GDBusInterfaceInfo*> objects[] = {
      {kGnomePath, node->interfaces[0]}, {kKRunnerPath, node->interfaces[1]}};
  for (const auto& [path, interface] : objects) {
    // A failed registration is reported and the loop goes on, so one desktop's search can still
    // work without the other. GLib wants a null error pointer on entry, hence the reset after the
    // handle has taken the error.
    if (g_dbus_connection_register_object(bus, path, interface, &kVTable, data, nullptr, &error) ==
        0) {
      platform::GErrorHandle owned(error);
      error = nullptr;
      std::cerr << "quillmar: " << owned->message << '\n';
    }
  }
}

// Another instance has the name, or the bus went away.
void on_name_lost(GDBusConnection*, const gchar*, gpointer data) {
  g_main_loop_quit(static_cast<Service*>(data)->loop.get());
}

}  // namespace

int run_search_providers(const session::PlatformServices& platform) {
  Service service{platform};
  // Owning the name is asynchronous: the callbacks arrive from the loop started below, so a lost
  // name quits a loop that is already running.
  const guint owner = g_bus_own_name(G_BUS_TYPE_SESSION, kBusName, G_BUS_NAME_OWNER_FLAGS_NONE,
                                     on_bus_acquired, nullptr, on_name_lost, &service, nullptr);
  restart_idle_timer(service);
  g_main_loop_run(service.loop.get());
  g_bus_unown_name(owner);
  // After an idle exit the id is already 0; after a lost name the timer is still pending and
  // points at the Service about to be destroyed.
  if (service.idle_timer != 0) g_source_remove(service.idle_timer);
  return 0;
}

}  // namespace quillmar::app
