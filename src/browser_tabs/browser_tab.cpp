#include "browser_tabs/browser_tab.h"

#include <limits>
#include <set>
#include <utility>

namespace quillmar::browser_tabs {
namespace {

// Builds the value as nlohmann's own parser would, but refuses an object that names a key twice
// (the parser would keep the last one silently).
class StrictBuilder : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return add(Json()); }
  bool boolean(bool value) override { return add(Json(value)); }
  bool number_integer(number_integer_t value) override { return add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
  bool string(string_t& value) override { return add(Json(std::move(value))); }
  bool binary(binary_t&) override { return fail("binary values are not JSON"); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& name) override {
    if (!keys_.back().insert(name).second) return fail("the key \"" + name + "\" is given twice");
    pending_key_ = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    return fail(error.what());
  }

  Result<Json> take() {
    if (!problem_.empty()) return Error{problem_};
    return std::move(root_);
  }

 private:
  bool fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }

  // Places a finished value in its parent, or as the root.
  bool add(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
    } else if (stack_.back()->is_object()) {
      (*stack_.back())[pending_key_] = std::move(value);
    } else {
      stack_.back()->push_back(std::move(value));
    }
    return true;
  }

  bool open(Json container) {
    Json* placed;
    if (stack_.empty()) {
      root_ = std::move(container);
      placed = &root_;
    } else if (stack_.back()->is_object()) {
      placed = &((*stack_.back())[pending_key_] = std::move(container));
    } else {
      stack_.back()->push_back(std::move(container));
      placed = &stack_.back()->back();
    }
    stack_.push_back(placed);
    keys_.emplace_back();
    return true;
  }

  bool close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Json*> stack_;
  std::vector<std::set<std::string>> keys_;
  std::string pending_key_;
  std::string problem_;
};

Result<Json> parse_strict(std::string_view text) {
  StrictBuilder builder;
  Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true);
  return builder.take();
}

const Json* member(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

Result<std::string> required_string(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (value == nullptr) return Error{std::string("missing ") + key};
  if (!value->is_string()) return Error{std::string(key) + " is not a string"};
  return value->get<std::string>();
}

Result<std::uint32_t> required_u32(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (value == nullptr) return Error{std::string("missing ") + key};
  if (!value->is_number_unsigned() ||
      value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    return Error{std::string(key) + " is not an unsigned 32-bit integer"};
  }
  return static_cast<std::uint32_t>(value->get<std::uint64_t>());
}

Result<BrowserTab> read_tab(const Json& value) {
  if (!value.is_object()) return Error{"a tab is not an object"};
  BrowserTab tab;
  for (auto [key, field] : {std::pair{"id", &tab.id}, std::pair{"browserId", &tab.browser_id},
                            std::pair{"title", &tab.title}, std::pair{"url", &tab.url}}) {
    auto text = required_string(value, key);
    if (!text.ok()) return text.take_error();
    *field = std::move(text).value();
  }
  auto window_index = required_u32(value, "windowIndex");
  if (!window_index.ok()) return window_index.take_error();
  tab.window_index = *window_index;
  if (const Json* favicon = member(value, "favicon"); favicon != nullptr && !favicon->is_null()) {
    if (!favicon->is_string()) return Error{"favicon is not a string"};
    tab.favicon = favicon->get<std::string>();
  }
  return tab;
}

}  // namespace

OrderedJson to_json(const BrowserTab& tab) {
  OrderedJson out = OrderedJson::object();
  out["id"] = tab.id;
  out["browserId"] = tab.browser_id;
  out["title"] = tab.title;
  out["url"] = tab.url;
  out["windowIndex"] = tab.window_index;
  if (tab.favicon) out["favicon"] = *tab.favicon;
  return out;
}

OrderedJson to_json(const TabResult& result) {
  OrderedJson tabs = OrderedJson::array();
  for (const auto& tab : result.tabs) tabs.push_back(to_json(tab));
  OrderedJson out = OrderedJson::object();
  out["tabs"] = std::move(tabs);
  out["running"] = result.running;
  out["skipped"] = result.skipped;
  return out;
}

Result<TabResult> read_tab_result(std::string_view text) {
  auto parsed = parse_strict(text);
  if (!parsed.ok()) return parsed.take_error();
  const Json& root = *parsed;
  if (!root.is_object()) return Error{"the result is not an object"};
  TabResult result;
  const Json* tabs = member(root, "tabs");
  if (tabs == nullptr) return Error{"missing tabs"};
  if (!tabs->is_array()) return Error{"tabs is not a list"};
  for (const auto& value : *tabs) {
    auto tab = read_tab(value);
    if (!tab.ok()) return tab.take_error();
    result.tabs.push_back(std::move(tab).value());
  }
  const Json* running = member(root, "running");
  if (running == nullptr) return Error{"missing running"};
  if (!running->is_boolean()) return Error{"running is not a boolean"};
  result.running = running->get<bool>();
  auto skipped = required_u32(root, "skipped");
  if (!skipped.ok()) return skipped.take_error();
  result.skipped = *skipped;
  return result;
}

}  // namespace quillmar::browser_tabs
