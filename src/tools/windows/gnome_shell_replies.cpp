/*
 * Turns an arrange plan into JSON text and turns GNOME Shell's JSON replies into snapshots and
 * window outcomes. Reading runs in one direction: the text is parsed, ReplyReader objects take the
 * members out, and nested objects get a reader of their own with a longer path. All readers of one
 * reply share a single fault, which the public functions check once at the end, before anything
 * read is handed out. Until that check, values may be mere defaults.
 */
#include "tools/windows/gnome_shell_replies.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace quillmar::tools {

namespace {

// Reads the members of one object of a reply; the first fault is kept with the member's path and
// every later read answers a default, so a record is read in one pass and checked once.
class ReplyReader {
 public:
  // `path` is either empty, for the whole reply, or ends in a dot. An object fault under
  // "monitors[0].workArea." is reported as "monitors[0].workArea"; the empty path is handled apart
  // because there is no dot to cut off.
  ReplyReader(const Json& object, std::string path, std::optional<std::string>& fault)
      : object_(object), path_(std::move(path)), fault_(fault) {
    if (!object_.is_object() && !fault_) {
      // The path ends in the dot that leads to the members; the object itself is named without.
      fault_ = (path_.empty() ? std::string("the reply") : path_.substr(0, path_.size() - 1)) +
               ": expected an object";
    }
  }

  // Gives the member as an int, or 0 after a fault. Both bounds must fit an int, and `high` must
  // not be negative, since it is cast to unsigned for the comparison.
  int integer(std::string_view name, std::int64_t low, std::int64_t high) {
    const Json* value = find(name);
    if (value == nullptr || !value->is_number_integer()) {
      fail(name, "an integer");
      return 0;
    }
    // Unsigned values above the signed range read as negative through get<int64_t>.
    const bool above = value->is_number_unsigned() &&
                       value->get<std::uint64_t>() > static_cast<std::uint64_t>(high);
    // 18446744073709551615 becomes -1 here. For "desktop" that equals kAllDesktops and lies in
    // range, so without `above` a nonsense value would pass as a window on all desktops.
    const auto number = value->get<std::int64_t>();
    if (above || number < low || number > high) {
      fail(name, "a number in range");
      return 0;
    }
    return static_cast<int>(number);
  }

  bool boolean(std::string_view name) {
    const Json* value = find(name);
    if (value == nullptr || !value->is_boolean()) {
      fail(name, "true or false");
      return false;
    }
    return value->get<bool>();
  }

  // A valid string goes through outside_text before it is returned, so no caller holds the raw
  // text of the other process.
  std::string text(std::string_view name) {
    const Json* value = find(name);
    if (value == nullptr || !value->is_string()) {
      fail(name, "a string");
      return std::string();
    }
    return outside_text(value->get_ref<const std::string&>());
  }

  // Only an explicit null gives no value. A missing member goes on to text() and is a fault there.
  std::optional<std::string> optional_text(std::string_view name) {
    const Json* value = find(name);
    if (value != nullptr && value->is_null()) return std::nullopt;
    return text(name);
  }

  std::string window_id(std::string_view name) {
    std::string id = text(name);
    // After an earlier fault the id may be just the empty default, so judging it would say
    // nothing.
    if (!fault_ && !is_window_id(id)) fail(name, "a window id");
    return id;
  }

  Rectangle rectangle() {
    // Braces evaluate their elements from left to right, so the members are read as x, y, width,
    // height and the first bad one in that order is named. Positions may be negative, sizes may
    // not.
    return {integer("x", kMinCoordinate, kMaxCoordinate),
            integer("y", kMinCoordinate, kMaxCoordinate), integer("width", 0, kMaxExtent),
            integer("height", 0, kMaxExtent)};
  }

  // The array member `name`, or an empty one after a fault.
  const Json& array(std::string_view name) {
    // Static because a reference to it is returned; a local array would be gone before the
    // caller's loop.
    static const Json kEmpty = Json::array();
    const Json* value = find(name);
    if (value == nullptr || !value->is_array()) {
      fail(name, "an array");
      return kEmpty;
    }
    return *value;
  }

  // The object member `name` (checked by the reader made for it).
  const Json& member(std::string_view name) {
    static const Json kNull;
    // A missing member reads as null and sets no fault here. A reader made for it then reports
    // "expected an object", while "pid" treats missing and null alike.
    const Json* value = find(name);
    return value == nullptr ? kNull : *value;
  }

  std::string path(std::string_view name) const { return path_ + std::string(name); }

 private:
  // A null pointer means there is no such member. A member that holds JSON null gives a valid
  // pointer, a difference that optional_text depends on.
  const Json* find(std::string_view name) const {
    if (!object_.is_object()) return nullptr;
    const auto found = object_.find(name);
    return found == object_.end() ? nullptr : &*found;
  }

  void fail(std::string_view name, std::string_view expected) {
    // Keeps the first fault only, as later ones may just follow from it.
    if (!fault_) fault_ = path(name) + ": expected " + std::string(expected);
  }

  // Held by reference, as is the fault: the parsed document must outlive every reader made on it.
  const Json& object_;
  std::string path_;
  std::optional<std::string>& fault_;
};

Monitor read_monitor(const Json& value, const std::string& path,
                     std::optional<std::string>& fault) {
  ReplyReader reader(value, path + ".", fault);
  Monitor monitor;
  monitor.name = reader.text("name");
  monitor.geometry = reader.rectangle();
  ReplyReader area(reader.member("workArea"), reader.path("workArea."), fault);
  monitor.work_area = area.rectangle();
  monitor.primary = reader.boolean("primary");
  return monitor;
}

Desktops read_desktops(const Json& value, std::optional<std::string>& fault) {
  ReplyReader reader(value, "desktops.", fault);
  Desktops desktops;
  desktops.count = reader.integer("count", 1, kMaxDesktops);
  desktops.current = reader.integer("current", 0, kMaxDesktops - 1);
  for (const Json& name : reader.array("names")) {
    // Names beyond the count are dropped: with a count of 2, "three" is left out. After a fault
    // the count is 0 and the loop ends at once.
    if (desktops.names.size() == static_cast<std::size_t>(desktops.count)) break;
    // A name that is no string becomes an empty one instead of a fault, so the names after it stay
    // with their desktops.
    desktops.names.push_back(name.is_string() ? outside_text(name.get_ref<const std::string&>())
                                              : "");
  }
  desktops.can_add = reader.boolean("canAdd");
  return desktops;
}

WindowInfo read_window(const Json& value, const std::string& path,
                       std::optional<std::string>& fault) {
  ReplyReader reader(value, path + ".", fault);
  WindowInfo window;
  window.id = reader.window_id("id");
  // Without a process id the field stays unset; one that is given must be at least 1.
  if (!reader.member("pid").is_null()) window.pid = reader.integer("pid", 1, INT32_MAX);
  window.window_class = reader.text("class");
  window.instance = reader.text("instance");
  window.title = reader.text("title");
  window.startup_id = reader.optional_text("startupId");
  WindowPlacement& placement = window.placement;
  placement.desktop = reader.integer("desktop", kAllDesktops, kMaxDesktops - 1);
  placement.frame = reader.rectangle();
  placement.maximized = reader.boolean("maximized");
  placement.fullscreen = reader.boolean("fullscreen");
  placement.minimized = reader.boolean("minimized");
  placement.above = reader.boolean("above");
  return window;
}

Result<Json> parse_reply(std::string_view text, std::string_view what) {
  auto parsed = json::parse(text);
  if (!parsed.ok()) {
    return Error{"GNOME Shell's window service sent " + std::string(what) +
                 " that is not JSON: " + parsed.error()};
  }
  return parsed;
}

Error unreadable(std::string_view what, const std::string& fault) {
  return Error{"GNOME Shell's window service sent " + std::string(what) +
               " that cannot be read: " + fault};
}

}  // namespace

std::string write_shell_plan(const ArrangePlan& plan) {
  Json windows = Json::array();
  for (const auto& window : plan.windows) {
    const WindowPlacement& placement = window.placement;
    windows.push_back({{"id", window.id},
                       {"desktop", placement.desktop},
                       {"x", placement.frame.x},
                       {"y", placement.frame.y},
                       {"width", placement.frame.width},
                       {"height", placement.frame.height},
                       {"maximized", placement.maximized},
                       {"fullscreen", placement.fullscreen},
                       {"minimized", placement.minimized},
                       {"above", placement.above}});
  }
  Json document = {{"windows", std::move(windows)}};
  // The member is left out when the plan sets no desktop count, so the reply's reader can tell
  // that from a number.
  if (plan.desktops) document["desktops"] = *plan.desktops;
  return json::write_compact(document);
}

Result<Snapshot> read_shell_snapshot(std::string_view text) {
  auto document = parse_reply(text, "a snapshot");
  if (!document.ok()) return document.take_error();
  std::optional<std::string> fault;
  ReplyReader reader(*document, "", fault);
  Snapshot snapshot;
  snapshot.system = reader.text("system");
  snapshot.window_manager = reader.text("windowManager");
  const Json& monitors = reader.array("monitors");
  // Entries past the limit are dropped unread and are no fault. The windows below are cut the same
  // way.
  for (std::size_t index = 0; index < std::min(monitors.size(), kMaxMonitors); ++index) {
    snapshot.monitors.push_back(
        read_monitor(monitors[index], "monitors[" + std::to_string(index) + "]", fault));
  }
  snapshot.desktops = read_desktops(reader.member("desktops"), fault);
  const Json& windows = reader.array("windows");
  for (std::size_t index = 0; index < std::min(windows.size(), kMaxWindows); ++index) {
    snapshot.windows.push_back(
        read_window(windows[index], "windows[" + std::to_string(index) + "]", fault));
  }
  // The only check of everything read above; on a fault the half-filled snapshot is discarded.
  if (fault) return unreadable("a snapshot", *fault);
  return snapshot;
}

Result<std::vector<WindowOutcome>> read_shell_outcomes(std::string_view text,
                                                       const ArrangePlan& plan) {
  auto document = parse_reply(text, "an arrange reply");
  if (!document.ok()) return document.take_error();
  std::optional<std::string> fault;
  ReplyReader reader(*document, "", fault);
  // Maps a window id to its error, where no value means that the window was arranged.
  std::map<std::string, std::optional<std::string>, std::less<>> errors;
  const Json& windows = reader.array("windows");
  for (std::size_t index = 0; index < windows.size() && !fault; ++index) {
    ReplyReader window(windows[index], "windows[" + std::to_string(index) + "].", fault);
    // Read in a statement of its own because an assignment evaluates its right side first: inside
    // the brackets, the id would be read after "error" and faults would be named in another order.
    std::string id = window.window_id("id");
    // If an id comes twice, the later entry replaces the earlier one.
    errors[std::move(id)] = window.optional_text("error");
  }
  if (fault) return unreadable("an arrange reply", *fault);
  std::vector<WindowOutcome> outcomes;
  // Walks the plan and not the reply, so outcome i belongs to planned window i, which
  // GnomeShellWindowSystem::arrange relies on when it indexes both. Ids that are not in the plan
  // are ignored.
  for (const auto& planned : plan.windows) {
    const auto found = errors.find(planned.id);
    outcomes.push_back(
        {planned.id, found == errors.end()
                         ? std::optional<std::string>("GNOME Shell did not arrange the window")
                         : found->second});
  }
  return outcomes;
}

}  // namespace quillmar::tools
