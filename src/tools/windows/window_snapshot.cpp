/*
 * Turns snapshots and the replies of arrange and close into JSON, and the JSON text of a plan into
 * an ArrangePlan. Writing goes through small to_json overloads that nest or merge into one
 * another, and it applies no limits. Reading runs from parse_arrange_plan through
 * read_arrange_plan to read_planned_window, with a PlanReader checking the members of one object.
 * The first refusal ends the read and travels back up with its path, so a caller gets a whole plan
 * or none.
 */
#include "tools/windows/window_snapshot.h"

#include <limits>
#include <set>

#include "support/text.h"
#include "support/utf8.h"

namespace quillmar::tools {

namespace {

// An absent text is written as null, an empty one as "". Both branches are wrapped because the
// conditional operator needs one common type.
OrderedJson optional_json(const std::optional<std::string>& text) {
  return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

OrderedJson to_json(const Rectangle& rectangle) {
  return {{"x", rectangle.x},
          {"y", rectangle.y},
          {"width", rectangle.width},
          {"height", rectangle.height}};
}

// update merges x, y, width and height into the monitor's own object, after the name; the work
// area has the same four names and so must be nested.
OrderedJson to_json(const Monitor& monitor) {
  OrderedJson json = {{"name", monitor.name}};
  json.update(to_json(monitor.geometry));
  json["workArea"] = to_json(monitor.work_area);
  json["primary"] = monitor.primary;
  return json;
}

// The members go straight into the window's object, under the names read_planned_window asks for,
// so a rename must be made in both places. A whole window entry of a snapshot is still no plan
// entry: only_members refuses its pid, class, instance, title and startupId.
void append_placement(OrderedJson& json, const WindowPlacement& placement) {
  json["desktop"] = placement.desktop;
  json.update(to_json(placement.frame));
  json["maximized"] = placement.maximized;
  json["fullscreen"] = placement.fullscreen;
  json["minimized"] = placement.minimized;
  json["above"] = placement.above;
}

OrderedJson to_json(const WindowInfo& window) {
  OrderedJson json = {{"id", window.id},
                      {"pid", window.pid ? OrderedJson(*window.pid) : OrderedJson(nullptr)},
                      {"class", window.window_class},
                      {"instance", window.instance},
                      {"title", window.title},
                      {"startupId", optional_json(window.startup_id)}};
  append_placement(json, window.placement);
  return json;
}

// Reading the plan: each reader names the member it looks at, so a refusal says where.
class PlanReader {
 public:
  // Keeps only a reference to the object, which must outlive the reader. The path brings its own
  // dot: "windows[2]." gives "windows[2].width: ", and the empty path of the top level gives
  // "desktops: ".
  PlanReader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

  Status only_members(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object_.items()) {
      bool listed = false;
      for (std::string_view name : known) listed = listed || key == name;
      if (!listed) return Error{path_ + "has an unknown member \"" + key + "\""};
    }
    return {};
  }

  // Both bounds are inclusive, and high must not be negative because it is cast to unsigned. The
  // separate check matters where low is negative: without it a desktop of 18446744073709551615
  // would read as -1, which is kAllDesktops, and be accepted.
  Result<int> integer(std::string_view name, int low, int high) const {
    const auto* value = find(name);
    if (value == nullptr) return missing(name);
    if (!value->is_number_integer()) return wrong(name, "an integer", *value);
    // Unsigned values above the signed range read as negative through get<int64_t>: check
    // them apart.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
      return out_of_range(name, low, high);
    }
    const auto number = value->get<std::int64_t>();
    if (number < low || number > high) return out_of_range(name, low, high);
    return static_cast<int>(number);
  }

  Result<bool> boolean(std::string_view name) const {
    const auto* value = find(name);
    if (value == nullptr) return missing(name);
    if (!value->is_boolean()) return wrong(name, "true or false", *value);
    return value->get<bool>();
  }

  Result<std::string> window_id(std::string_view name) const {
    const auto* value = find(name);
    if (value == nullptr) return missing(name);
    if (!value->is_string()) return wrong(name, "a string", *value);
    const auto& id = value->get_ref<const std::string&>();
    if (!is_window_id(id)) return Error{where(name) + "is not a window id"};
    return id;
  }

  // A null pointer means the member is absent. A member that is present with the value null gives
  // a valid pointer, which lets read_arrange_plan accept a null "desktops" while integer refuses
  // null by its type.
  const Json* find(std::string_view name) const {
    const auto found = object_.find(name);
    return found == object_.end() ? nullptr : &*found;
  }

  std::string where(std::string_view name) const { return path_ + std::string(name) + ": "; }

 private:
  Error missing(std::string_view name) const {
    return Error{path_ + "lacks the member \"" + std::string(name) + "\""};
  }
  Error wrong(std::string_view name, std::string_view expected, const Json& value) const {
    return Error{where(name) + "expected " + std::string(expected) + ", got " +
                 json::describe_type(value)};
  }
  Error out_of_range(std::string_view name, int low, int high) const {
    return Error{where(name) + "must be from " + std::to_string(low) + " to " +
                 std::to_string(high)};
  }

  const Json& object_;
  std::string path_;
};

Result<PlannedWindow> read_planned_window(const Json& value, const std::string& path) {
  if (!value.is_object()) {
    return Error{path + ": expected an object, got " + json::describe_type(value)};
  }
  const PlanReader reader(value, path + ".");
  // Checked before the members are read, so a misspelt name is reported itself and not as the lack
  // of the right one.
  if (auto known = reader.only_members({"id", "desktop", "x", "y", "width", "height", "maximized",
                                        "fullscreen", "minimized", "above"});
      !known.ok()) {
    return known.take_error();
  }
  PlannedWindow window;
  auto id = reader.window_id("id");
  if (!id.ok()) return id.take_error();
  window.id = std::move(*id);
  WindowPlacement& placement = window.placement;
  // The targets point into window, which must stay where it is until both tables have been worked
  // through. Each row makes its member required, and the order of the rows decides which of
  // several bad members is reported. Desktops count from 0, so 64 of them end at 63.
  struct IntegerMember {
    std::string_view name;
    int* target;
    int low;
    int high;
  } integers[] = {
      {"desktop", &placement.desktop, kAllDesktops, kMaxDesktops - 1},
      {"x", &placement.frame.x, kMinCoordinate, kMaxCoordinate},
      {"y", &placement.frame.y, kMinCoordinate, kMaxCoordinate},
      {"width", &placement.frame.width, 1, kMaxExtent},
      {"height", &placement.frame.height, 1, kMaxExtent},
  };
  for (const auto& member : integers) {
    auto number = reader.integer(member.name, member.low, member.high);
    if (!number.ok()) return number.take_error();
    *member.target = *number;
  }
  struct BooleanMember {
    std::string_view name;
    bool* target;
  } booleans[] = {{"maximized", &placement.maximized},
                  {"fullscreen", &placement.fullscreen},
                  {"minimized", &placement.minimized},
                  {"above", &placement.above}};
  for (const auto& member : booleans) {
    auto flag = reader.boolean(member.name);
    if (!flag.ok()) return flag.take_error();
    *member.target = *flag;
  }
  return window;
}

}  // namespace

OrderedJson to_json(const Snapshot& snapshot) {
  // Starting from array() makes an empty list come out as [], where a default OrderedJson would be
  // null.
  OrderedJson monitors = OrderedJson::array();
  for (const auto& monitor : snapshot.monitors) monitors.push_back(to_json(monitor));
  OrderedJson windows = OrderedJson::array();
  for (const auto& window : snapshot.windows) windows.push_back(to_json(window));
  const Desktops& desktops = snapshot.desktops;
  return {{"system", snapshot.system},
          {"windowManager", snapshot.window_manager},
          {"monitors", std::move(monitors)},
          {"desktops",
           {{"count", desktops.count},
            {"current", desktops.current},
            {"names", desktops.names},
            {"canAdd", desktops.can_add}}},
          {"windows", std::move(windows)}};
}

OrderedJson to_json(const std::vector<WindowOutcome>& outcomes) {
  OrderedJson windows = OrderedJson::array();
  for (const auto& outcome : outcomes) {
    windows.push_back({{"id", outcome.id}, {"error", optional_json(outcome.error)}});
  }
  return {{"windows", std::move(windows)}};
}

OrderedJson to_json(const CloseOutcome& outcome) {
  return {{"closed", outcome.closed}, {"stillOpen", outcome.still_open}};
}

namespace {

Result<ArrangePlan> read_arrange_plan(const Json& document) {
  if (!document.is_object())
    return Error{"expected an object, got " + json::describe_type(document)};
  const PlanReader reader(document, "");
  if (auto known = reader.only_members({"desktops", "windows"}); !known.ok()) {
    return known.take_error();
  }
  ArrangePlan plan;
  // Absent and null both leave plan.desktops unset; 0 does not, and is refused by the lower bound
  // of 1.
  if (const auto* desktops = reader.find("desktops"); desktops && !desktops->is_null()) {
    auto count = reader.integer("desktops", 1, kMaxDesktops);
    if (!count.ok()) return count.take_error();
    plan.desktops = *count;
  }
  const auto* windows = reader.find("windows");
  if (windows == nullptr) return Error{"lacks the member \"windows\""};
  if (!windows->is_array()) {
    return Error{"windows: expected an array, got " + json::describe_type(*windows)};
  }
  // Checked before the loop, so an oversized list is refused without reading its windows.
  if (windows->size() > kMaxWindows) {
    return Error{"windows: at most " + std::to_string(kMaxWindows) + " windows can be arranged"};
  }
  std::set<std::string, std::less<>> seen;
  for (std::size_t index = 0; index < windows->size(); ++index) {
    const std::string path = "windows[" + std::to_string(index) + "]";
    auto window = read_planned_window((*windows)[index], path);
    if (!window.ok()) return window.take_error();
    // second is false when the id was already in the set. insert copies the id, so moving the
    // window into the plan below leaves the set intact.
    if (!seen.insert(window->id).second) {
      return Error{path + ".id: the window " + window->id + " is listed twice"};
    }
    plan.windows.push_back(std::move(*window));
  }
  return plan;
}

}  // namespace

// The prefix tells bad syntax from bad content; a repeated key counts as bad syntax. The plan
// holds copies of its strings, so it does not depend on the parsed document, which ends with this
// function.
Result<ArrangePlan> parse_arrange_plan(std::string_view text) {
  auto parsed = json::parse_unique_keys(text);
  if (!parsed.ok()) return Error{"The arrange plan is not valid JSON: " + parsed.error()};
  auto plan = read_arrange_plan(*parsed);
  if (!plan.ok()) return Error{"The arrange plan is not valid: " + plan.error()};
  return plan;
}

// Bytes from 0x80 up are refused whether char is signed or not: they are either negative, and so
// below the space, or above '~'.
bool is_window_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxWindowIdBytes) return false;
  for (char c : id) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

std::string outside_text(std::string_view bytes) {
  std::string text;
  for (utf8::Decoder decoder(bytes); !decoder.done(); decoder.next()) {
    const char32_t scalar = decoder.valid() ? decoder.scalar() : U'\uFFFD';
    if (text::is_control_character(scalar)) continue;
    std::string encoded;
    utf8::append(encoded, scalar);
    // The limit counts the bytes written, not those read: 170 replacement characters of three
    // bytes take 510, and a 171st would make 513. Stopping here, and not skipping the character,
    // keeps a shorter one further on from being joined to the text across a gap.
    if (text.size() + encoded.size() > kMaxTextBytes) break;
    text += encoded;
  }
  return text;
}

}  // namespace quillmar::tools
