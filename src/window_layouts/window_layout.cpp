/*
 * Converts a window layout to JSON and back, refusing a record that breaks a rule. Reading goes
 * from the workspace member to the layout and then item by item through read_items(), which calls
 * one reader per array element with the element's path for messages. Each object is read through a
 * StrictObject that collects the fault until finish() hands it over. A member added to one
 * direction has to be added to the other, or written layouts are refused on reading.
 */
#include "window_layouts/window_layout.h"

#include "support/rfc3339.h"

namespace quillmar::window_layouts {
namespace {

using internal::read_items;
using internal::StrictObject;

// The item readers share this signature because read_items() takes them as callbacks: the value is
// returned, the fault goes into `status`, and the value counts only when that is ok.
SavedMonitor read_monitor(const Json& value, std::string where, Status& status) {
  StrictObject object(value, std::move(where));
  SavedMonitor monitor;
  monitor.name = object.text("name");
  monitor.geometry = read_rect(object);
  status = object.finish();
  return monitor;
}

SavedDesktop read_desktop(const Json& value, std::string where, Status& status) {
  StrictObject object(value, std::move(where));
  SavedDesktop desktop;
  // Desktop numbers start at 0, so with 64 desktops the highest is 63.
  desktop.number = static_cast<int>(object.integer("number", 0, kMaxLayoutDesktops - 1));
  desktop.name = object.text("name");
  status = object.finish();
  return desktop;
}

SavedWindow read_window(const Json& value, std::string where, Status& status) {
  StrictObject object(value, std::move(where));
  SavedWindow window;
  window.resource_id = object.text("resourceId");
  window.label = object.text("label");
  window.window_class = object.text("class");
  window.instance = object.text("instance");
  window.title = object.text("title");
  window.monitor = object.text("monitor");
  // The lower bound is the all-desktops mark, so -1 is accepted here although a SavedDesktop
  // cannot have that number.
  window.desktop =
      static_cast<int>(object.integer("desktop", kAllDesktops, kMaxLayoutDesktops - 1));
  window.frame = read_rect(object);
  window.state = read_state(object);
  status = object.finish();
  return window;
}

}  // namespace

OrderedJson to_json(const WindowLayout& layout) {
  OrderedJson monitors = OrderedJson::array();
  for (const auto& monitor : layout.monitors) {
    OrderedJson out{{"name", monitor.name}};
    write_rect(out, monitor.geometry);
    monitors.push_back(std::move(out));
  }
  OrderedJson desktops = OrderedJson::array();
  for (const auto& desktop : layout.desktops) {
    desktops.push_back({{"number", desktop.number}, {"name", desktop.name}});
  }
  OrderedJson windows = OrderedJson::array();
  for (const auto& window : layout.windows) {
    OrderedJson out{
        {"resourceId", window.resource_id}, {"label", window.label}, {"class", window.window_class},
        {"instance", window.instance},      {"title", window.title}, {"monitor", window.monitor},
        {"desktop", window.desktop}};
    // Frame and state are written flat beside the window's other members, since read_window()
    // reads them from the same object.
    write_rect(out, window.frame);
    write_state(out, window.state);
    windows.push_back(std::move(out));
  }
  return OrderedJson{{"capturedAt", layout.captured_at},
                     {"system", layout.system},
                     {"moveRunningWindows", layout.move_running_windows},
                     {"monitors", std::move(monitors)},
                     {"desktops", std::move(desktops)},
                     {"windows", std::move(windows)}};
}

Result<WindowLayout> read_window_layout(const Json& value) {
  StrictObject object(value, kLayoutMember);
  WindowLayout layout;
  layout.captured_at = object.text("capturedAt");
  // The format is checked only while nothing has failed, so a missing time is reported as missing
  // and not as badly formed.
  if (!object.failed() && !rfc3339::is_date_time(layout.captured_at)) {
    object.fail("capturedAt", "must be an RFC 3339 date and time");
  }
  layout.system = object.text("system");
  if (!object.failed() && layout.system != "x11" && layout.system != "gnome-shell") {
    object.fail("system", "must be \"x11\" or \"gnome-shell\"");
  }
  layout.move_running_windows = object.boolean("moveRunningWindows");
  layout.monitors = read_items(object, "monitors", kMaxLayoutMonitors, read_monitor);
  layout.desktops = read_items(object, "desktops", kMaxLayoutDesktops, read_desktop);
  layout.windows = read_items(object, "windows", kMaxLayoutWindows, read_window);
  // This comes after the last read, because a member that was not asked for is reported as
  // unknown.
  if (auto done = object.finish(); !done.ok()) return done.take_error();
  return layout;
}

Result<std::optional<WindowLayout>> read_workspace_layout(const Json& workspace) {
  const auto found = workspace.find(kLayoutMember);
  // Absent and null both mean no layout, which is a success; a value of another kind, such as 3,
  // goes to the reader and becomes a fault.
  if (found == workspace.end() || found->is_null()) return std::optional<WindowLayout>();
  auto layout = read_window_layout(*found);
  if (!layout.ok()) return layout.take_error();
  return std::optional<WindowLayout>(std::move(layout).value());
}

}  // namespace quillmar::window_layouts
