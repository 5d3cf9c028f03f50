#include "tools/windows/gnome_shell_window_system.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <thread>

#include "tools/windows/gnome_shell_replies.h"

namespace quillmar::tools {

namespace {

using platform::GErrorHandle;
using platform::GObjectHandle;
using platform::GVariantHandle;

// The extension exports its object on the shell's own connection, which owns this name.
constexpr const char* kBusName = "org.gnome.Shell";
constexpr const char* kObjectPath = "/app/quillmar/desktop/Windows";
constexpr const char* kInterface = "app.quillmar.desktop.Windows";
constexpr int kCallTimeoutMs = 5000;

constexpr std::chrono::milliseconds kPollInterval{100};
constexpr std::chrono::seconds kArrangeWait{2};
// How far a frame may land from where it was asked to be: the shell keeps title bars on screen
// and some clients round their position.
constexpr int kPositionSlack = 8;

std::string error_text(const GError* error) {
  return error != nullptr ? error->message : "no reason given";
}

// Whether the shell has applied `wanted`, apart from the size: clients may refuse a size
// (terminals keep whole character cells, dialogs their own size).
bool placement_applied(const WindowPlacement& wanted, const WindowPlacement& actual) {
  if (wanted.desktop != actual.desktop || wanted.maximized != actual.maximized ||
      wanted.fullscreen != actual.fullscreen || wanted.minimized != actual.minimized ||
      wanted.above != actual.above) {
    return false;
  }
  if (wanted.maximized || wanted.fullscreen) return true;
  return std::abs(wanted.frame.x - actual.frame.x) <= kPositionSlack &&
         std::abs(wanted.frame.y - actual.frame.y) <= kPositionSlack;
}

// Whether the window has taken the planned size. Wayland clients take it when they next draw, so
// it is waited for, but a client that keeps its own size is not reported.
bool size_applied(const WindowPlacement& wanted, const WindowPlacement& actual) {
  if (wanted.maximized || wanted.fullscreen) return true;
  return std::abs(wanted.frame.width - actual.frame.width) <= kPositionSlack &&
         std::abs(wanted.frame.height - actual.frame.height) <= kPositionSlack;
}

// Whether the arranged windows are stacked in the plan's order where it shows: among the windows
// of one desktop, and among those kept above apart from the others (the shell keeps them over
// all others whatever the plan says).
bool stacking_follows_plan(const ArrangePlan& plan, const std::vector<WindowOutcome>& outcomes,
                           const Snapshot& snapshot) {
  std::set<std::pair<int, bool>> groups;
  for (const auto& window : plan.windows) {
    groups.insert({window.placement.desktop, window.placement.above});
  }
  for (const auto& [desktop, above] : groups) {
    std::vector<std::string_view> wanted;
    for (std::size_t index = 0; index < plan.windows.size(); ++index) {
      const WindowPlacement& placement = plan.windows[index].placement;
      if (!outcomes[index].error && !placement.minimized && placement.desktop == desktop &&
          placement.above == above) {
        wanted.push_back(plan.windows[index].id);
      }
    }
    std::vector<std::string_view> stacked;
    for (const auto& window : snapshot.windows) {
      if (std::find(wanted.begin(), wanted.end(), window.id) != wanted.end())
        stacked.push_back(window.id);
    }
    if (stacked != wanted) return false;
  }
  return true;
}

std::map<std::string, WindowPlacement, std::less<>> placements_of(const Snapshot& snapshot) {
  std::map<std::string, WindowPlacement, std::less<>> placements;
  for (const auto& window : snapshot.windows) placements[window.id] = window.placement;
  return placements;
}

}  // namespace

Result<std::unique_ptr<WindowSystem>> GnomeShellWindowSystem::connect() {
  GError* raw_error = nullptr;
  GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  GErrorHandle error(raw_error);
  if (!bus)
    return Error{"There is no session bus to reach GNOME Shell: " + error_text(error.get())};

  // Introspection tells whether the object is there without asking it for anything.
  GVariantHandle reply(g_dbus_connection_call_sync(
      bus.get(), kBusName, kObjectPath, "org.freedesktop.DBus.Introspectable", "Introspect",
      nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr,
      &raw_error));
  error.reset(raw_error);
  if (!reply) {
    if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
        g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)) {
      return Error{"GNOME Shell is not running in this session"};
    }
    return Error{"GNOME Shell did not answer: " + error_text(error.get())};
  }
  const char* description = nullptr;
  g_variant_get(reply.get(), "(&s)", &description);
  if (std::string_view(description).find(kInterface) == std::string_view::npos) {
    return Error{kEnableGnomeShellExtension};
  }
  return std::unique_ptr<WindowSystem>(new GnomeShellWindowSystem(std::move(bus)));
}

Result<GVariantHandle> GnomeShellWindowSystem::call(const char* method, GVariant* parameters,
                                                    const GVariantType* reply_type) {
  GError* raw_error = nullptr;
  GVariantHandle reply(g_dbus_connection_call_sync(
      bus_.get(), kBusName, kObjectPath, kInterface, method, parameters, reply_type,
      G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &raw_error));
  GErrorHandle error(raw_error);
  if (reply) return reply;
  if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED)) {
    return Error{
        "GNOME Shell's Quillmar Windows extension refused this program: it serves only the "
        "quillmar-windows installed with it"};
  }
  if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
      g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT)) {
    return Error{kEnableGnomeShellExtension};
  }
  g_dbus_error_strip_remote_error(error.get());
  return Error{"GNOME Shell's window service failed: " + error_text(error.get())};
}

Result<Snapshot> GnomeShellWindowSystem::snapshot() {
  auto reply = call("Snapshot", nullptr, G_VARIANT_TYPE("(s)"));
  if (!reply.ok()) return reply.take_error();
  const char* text = nullptr;
  g_variant_get(reply->get(), "(&s)", &text);
  return read_shell_snapshot(text);
}

Result<std::vector<WindowOutcome>> GnomeShellWindowSystem::arrange(const ArrangePlan& plan) {
  const std::string plan_text = write_shell_plan(plan);
  auto reply = call("Arrange", g_variant_new("(s)", plan_text.c_str()), G_VARIANT_TYPE("(s)"));
  if (!reply.ok()) return reply.take_error();
  const char* text = nullptr;
  g_variant_get(reply->get(), "(&s)", &text);
  auto outcomes = read_shell_outcomes(text, plan);
  if (!outcomes.ok()) return outcomes;

  // Watch until each arranged window is where it was asked to be, or the time is up.
  const auto deadline = std::chrono::steady_clock::now() + kArrangeWait;
  while (true) {
    auto current = snapshot();
    if (!current.ok()) return current.take_error();
    const auto placements = placements_of(*current);
    const bool last_look = std::chrono::steady_clock::now() >= deadline;
    bool pending = false;
    for (std::size_t index = 0; index < plan.windows.size(); ++index) {
      WindowOutcome& outcome = (*outcomes)[index];
      if (outcome.error) continue;
      const auto found = placements.find(outcome.id);
      if (found == placements.end()) {
        outcome.error = "The window has closed";
      } else if (!placement_applied(plan.windows[index].placement, found->second)) {
        pending = true;
        if (last_look) outcome.error = "GNOME Shell did not put the window where it was asked to";
      } else if (!size_applied(plan.windows[index].placement, found->second)) {
        pending = true;
      }
    }
    // The order is waited for but not reported: a window may be kept below by the shell.
    pending = pending || !stacking_follows_plan(plan, *outcomes, *current);
    if (!pending || last_look) return outcomes;
    std::this_thread::sleep_for(kPollInterval);
  }
}

Result<CloseOutcome> GnomeShellWindowSystem::request_close(const std::vector<std::string>& ids,
                                                           std::chrono::seconds wait) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
  for (const auto& id : ids) g_variant_builder_add(&builder, "s", id.c_str());
  auto reply = call("Close", g_variant_new("(as)", &builder), G_VARIANT_TYPE("()"));
  if (!reply.ok()) return reply.take_error();

  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    auto current = snapshot();
    if (!current.ok()) return current.take_error();
    std::set<std::string, std::less<>> open;
    for (const auto& window : current->windows) open.insert(window.id);
    CloseOutcome outcome;
    for (const auto& id : ids)
      (open.contains(id) ? outcome.still_open : outcome.closed).push_back(id);
    if (outcome.still_open.empty() || std::chrono::steady_clock::now() >= deadline) return outcome;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace quillmar::tools
