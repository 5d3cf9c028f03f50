/*
 * Turns the window helper's JSON replies into typed values and an arrange plan into JSON. Each
 * reply goes through parse_reply and then a StrictObject, which collects the first fault under a
 * path such as snapshot.windows[0].pid. The small readers do not return early on a fault: they go
 * on filling their value, and the caller must look at finish() before using it. The public read
 * functions do that last and turn a fault into one "damaged" error, so no half-read value gets
 * out.
 */
#include "window_layouts/window_snapshot.h"

#include "window_layouts/internal/strict_object.h"
#include "window_layouts/window_layout.h"

namespace quillmar::window_layouts {
namespace {

using internal::read_items;
using internal::StrictObject;

constexpr std::int64_t kMaxPid = 4'194'304;  // the kernel's pid_max ceiling

// A key given twice is refused here, before any member is looked at, so a later value cannot
// silently replace an earlier one.
Result<Json> parse_reply(std::string_view text) {
  auto parsed = json::parse_unique_keys(text);
  if (!parsed.ok()) return Error{"The window helper's reply is not JSON: " + parsed.error()};
  return parsed;
}

Error damaged(const std::string& fault) {
  return Error{"The window helper's reply is damaged: " + fault};
}

// Emptiness is judged only while nothing has failed, so an id that could not be read is not
// reported as an empty one.
std::string window_id(StrictObject& object, std::string_view key = "id") {
  auto id = object.text(key, kMaxWindowIdBytes);
  if (!object.failed() && id.empty()) object.fail(key, "must not be empty");
  return id;
}

// An array of window ids.
std::vector<std::string> read_ids(StrictObject& object, const char* key) {
  std::vector<std::string> ids;
  const Json& array = object.array(key, kMaxSnapshotWindows);
  // Stops at the first bad entry. The ids gathered so far are still returned, so the caller has to
  // check the object before it relies on them.
  for (std::size_t i = 0; i < array.size() && !object.failed(); ++i) {
    if (!array[i].is_string() || array[i].get_ref<const std::string&>().empty() ||
        array[i].get_ref<const std::string&>().size() > kMaxWindowIdBytes) {
      object.fail(key, "must hold window ids");
      break;
    }
    ids.push_back(array[i].get<std::string>());
  }
  return ids;
}

// The fault, if there is one, goes out through `status`; the returned monitor means something only
// when that is ok.
Monitor read_monitor(const Json& value, std::string where, Status& status) {
  StrictObject object(value, std::move(where));
  Monitor monitor;
  monitor.name = object.text("name");
  monitor.geometry = read_rect(object);
  // The work area is an object of its own with its own path, so a fault in it is named in full, as
  // in snapshot.monitors[0].workArea.height. Without the adopt below, that fault would stay in
  // `area` and the monitor would pass.
  StrictObject area(object.object("workArea"), object.path("workArea"));
  monitor.work_area = read_rect(area);
  object.adopt(area.finish());
  monitor.primary = object.boolean("primary");
  status = object.finish();
  return monitor;
}

Desktops read_desktops(StrictObject& outer) {
  StrictObject object(outer.object("desktops"), outer.path("desktops"));
  Desktops desktops;
  desktops.count = static_cast<int>(object.integer("count", 1, kMaxDesktops));
  // This range only bounds the number by kMaxDesktops, giving 0 to 63. Whether it fits the
  // reported count is checked in read_snapshot.
  desktops.current = static_cast<int>(object.integer("current", 0, kMaxDesktops - 1));
  const Json& names = object.array("names", kMaxDesktops);
  // The number of names is not compared with `count`, so code that looks up a desktop's name must
  // check the size of the list first.
  for (const auto& name : names) {
    if (!name.is_string() || name.get_ref<const std::string&>().size() > internal::kMaxTextBytes) {
      object.fail("names", "must hold texts of at most 512 bytes");
      break;
    }
    desktops.names.push_back(name.get<std::string>());
  }
  desktops.can_add = object.boolean("canAdd");
  outer.adopt(object.finish());
  return desktops;
}

WindowInfo read_window(const Json& value, std::string where, Status& status) {
  StrictObject object(value, std::move(where));
  WindowInfo window;
  window.id = window_id(object);
  // A null pid leaves the field unset, which windows_of takes as "cannot be traced to a launch".
  // kMaxPid fits an int, so the cast loses nothing.
  if (auto pid = object.optional_integer("pid", 1, kMaxPid)) window.pid = static_cast<int>(*pid);
  // Null class, instance and title become empty texts, while a null startup id stays distinct from
  // an empty one.
  window.window_class = object.optional_text("class", kMaxSnapshotTextBytes).value_or("");
  window.instance = object.optional_text("instance", kMaxSnapshotTextBytes).value_or("");
  window.title = object.optional_text("title", kMaxSnapshotTextBytes).value_or("");
  window.startup_id = object.optional_text("startupId", kMaxSnapshotTextBytes);
  // The lower bound is kAllDesktops (-1), so a window shown everywhere passes the same check as
  // one on a numbered desktop.
  window.desktop = static_cast<int>(object.integer("desktop", kAllDesktops, kMaxDesktops - 1));
  window.frame = read_rect(object);
  window.state = read_state(object);
  status = object.finish();
  return window;
}

ArrangeOutcome read_outcome(const Json& value, std::string where, Status& status) {
  StrictObject object(value, std::move(where));
  ArrangeOutcome outcome;
  outcome.id = window_id(object);
  outcome.error = object.optional_text("error", kMaxSnapshotTextBytes);
  status = object.finish();
  return outcome;
}

}  // namespace

Result<Snapshot> read_snapshot(std::string_view text) {
  auto parsed = parse_reply(text);
  if (!parsed.ok()) return parsed.take_error();
  StrictObject object(*parsed, "snapshot");
  Snapshot snapshot;
  snapshot.system = object.text("system");
  snapshot.window_manager = object.optional_text("windowManager").value_or("");
  snapshot.monitors = read_items(object, "monitors", kMaxSnapshotMonitors, read_monitor);
  // The guard keeps an earlier fault, such as a damaged monitor, from being reported as an empty
  // list.
  if (!object.failed() && snapshot.monitors.empty()) object.fail("monitors", "must not be empty");
  snapshot.desktops = read_desktops(object);
  // Desktops count from 0: with a count of 2, current may be 0 or 1, and 2 is refused.
  if (!object.failed() && snapshot.desktops.current >= snapshot.desktops.count) {
    object.fail("desktops", "current must be below count");
  }
  snapshot.windows = read_items(object, "windows", kMaxSnapshotWindows, read_window);
  // Has to follow every read, since members nobody asked for are refused as unknown.
  if (auto done = object.finish(); !done.ok()) return damaged(done.error());
  return snapshot;
}

OrderedJson to_json(const ArrangePlan& plan) {
  OrderedJson out = OrderedJson::object();
  // An unset desktop count is left out of the plan altogether, not written as null.
  if (plan.desktops) out["desktops"] = *plan.desktops;
  OrderedJson windows = OrderedJson::array();
  // The array keeps the plan's order, because the windows are raised in that order.
  for (const auto& window : plan.windows) {
    OrderedJson entry{{"id", window.id}, {"desktop", window.desktop}};
    write_rect(entry, window.frame);
    write_state(entry, window.state);
    windows.push_back(std::move(entry));
  }
  out["windows"] = std::move(windows);
  return out;
}

Result<std::vector<ArrangeOutcome>> read_arrange_reply(std::string_view text) {
  auto parsed = parse_reply(text);
  if (!parsed.ok()) return parsed.take_error();
  StrictObject object(*parsed, "arrange");
  // Outcomes are returned as the helper lists them; nothing here ties them to the plan, so callers
  // should match them by id.
  auto outcomes = read_items(object, "windows", kMaxSnapshotWindows, read_outcome);
  if (auto done = object.finish(); !done.ok()) return damaged(done.error());
  return outcomes;
}

Result<CloseReply> read_close_reply(std::string_view text) {
  auto parsed = parse_reply(text);
  if (!parsed.ok()) return parsed.take_error();
  StrictObject object(*parsed, "close");
  CloseReply reply;
  reply.closed = read_ids(object, "closed");
  reply.still_open = read_ids(object, "stillOpen");
  if (auto done = object.finish(); !done.ok()) return damaged(done.error());
  return reply;
}

}  // namespace quillmar::window_layouts
