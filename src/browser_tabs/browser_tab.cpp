#include "browser_tabs/browser_tab.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "support/json_text.h"

namespace quillmar::browser_tabs {
namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// Whether every object in `value`, however deep, names each key once (simdjson keeps every copy
// of a key without a word). `scratch` holds the keys of the objects being checked.
bool keys_unique(element value, std::vector<std::string_view>& scratch) {
  if (simdjson::dom::array items; value.get_array().get(items) == simdjson::SUCCESS) {
    for (const element item : items) {
      if (!keys_unique(item, scratch)) return false;
    }
    return true;
  }
  object members;
  if (value.get_object().get(members) != simdjson::SUCCESS) return true;
  const std::size_t from = scratch.size();
  for (const auto member : members) scratch.push_back(member.key);
  const auto keys = std::span(scratch).subspan(from);
  std::sort(keys.begin(), keys.end());
  const bool unique = std::adjacent_find(keys.begin(), keys.end()) == keys.end();
  scratch.resize(from);
  if (!unique) return false;
  for (const auto member : members) {
    if (!keys_unique(member.value, scratch)) return false;
  }
  return true;
}

Result<std::string_view> required_string(object record, const char* key) {
  element value;
  if (record.at_key(key).get(value) != simdjson::SUCCESS)
    return Error{std::string("missing ") + key};
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) {
    return Error{std::string(key) + " is not a string"};
  }
  return text;
}

Result<std::uint32_t> required_u32(object record, const char* key) {
  element value;
  if (record.at_key(key).get(value) != simdjson::SUCCESS)
    return Error{std::string("missing ") + key};
  // A negative number or one with a fraction is refused, whatever its value.
  std::uint64_t number = 0;
  if (value.get_uint64().get(number) != simdjson::SUCCESS ||
      number > std::numeric_limits<std::uint32_t>::max()) {
    return Error{std::string(key) + " is not an unsigned 32-bit integer"};
  }
  return static_cast<std::uint32_t>(number);
}

Result<BrowserTab> read_tab(element value) {
  object record;
  if (value.get_object().get(record) != simdjson::SUCCESS) return Error{"a tab is not an object"};
  BrowserTab tab;
  for (auto [key, field] : {std::pair{"id", &tab.id}, std::pair{"browserId", &tab.browser_id},
                            std::pair{"title", &tab.title}, std::pair{"url", &tab.url}}) {
    auto text = required_string(record, key);
    if (!text.ok()) return text.take_error();
    field->assign(*text);
  }
  auto window_index = required_u32(record, "windowIndex");
  if (!window_index.ok()) return window_index.take_error();
  tab.window_index = *window_index;
  element favicon;
  if (record.at_key("favicon").get(favicon) == simdjson::SUCCESS && !favicon.is_null()) {
    std::string_view text;
    if (favicon.get_string().get(text) != simdjson::SUCCESS)
      return Error{"favicon is not a string"};
    tab.favicon = std::string(text);
  }
  return tab;
}

// The reply's length when nothing needs escaping: the text is written once into room of this
// size, instead of being copied at every growth (tens of megabytes for a large session).
std::size_t unescaped_length(const BrowserTab& tab) {
  constexpr std::size_t kMembers = sizeof R"({"id":"","browserId":"","title":"","url":"",)"
                                          R"("windowIndex":4294967295,"favicon":""},)";
  return kMembers + tab.id.size() + tab.browser_id.size() + tab.title.size() + tab.url.size() +
         (tab.favicon ? tab.favicon->size() : 0);
}

void append_tab(std::string& out, const BrowserTab& tab) {
  out += R"({"id":)";
  json::append_string(out, tab.id);
  out += R"(,"browserId":)";
  json::append_string(out, tab.browser_id);
  out += R"(,"title":)";
  json::append_string(out, tab.title);
  out += R"(,"url":)";
  json::append_string(out, tab.url);
  out += R"(,"windowIndex":)";
  json::append_number(out, tab.window_index);
  if (tab.favicon) {
    out += R"(,"favicon":)";
    json::append_string(out, *tab.favicon);
  }
  out += '}';
}

}  // namespace

std::string write_json(const TabResult& result) {
  std::size_t length = 64;
  for (const auto& tab : result.tabs) length += unescaped_length(tab);
  std::string out;
  out.reserve(length);
  out += R"({"tabs":[)";
  for (const auto& tab : result.tabs) {
    if (&tab != &result.tabs.front()) out += ',';
    append_tab(out, tab);
  }
  out += result.running ? R"(],"running":true,"skipped":)" : R"(],"running":false,"skipped":)";
  json::append_number(out, result.skipped);
  out += '}';
  return out;
}

Result<TabResult> read_tab_result(std::string_view text) {
  simdjson::dom::parser parser;
  element root;
  if (const auto failed = parser.parse(text.data(), text.size()).get(root);
      failed != simdjson::SUCCESS) {
    return Error{simdjson::error_message(failed)};
  }
  std::vector<std::string_view> keys;
  if (!keys_unique(root, keys)) return Error{"a key is given twice"};
  object fields;
  if (root.get_object().get(fields) != simdjson::SUCCESS)
    return Error{"the result is not an object"};
  TabResult result;
  element tabs;
  if (fields.at_key("tabs").get(tabs) != simdjson::SUCCESS) return Error{"missing tabs"};
  simdjson::dom::array list;
  if (tabs.get_array().get(list) != simdjson::SUCCESS) return Error{"tabs is not a list"};
  result.tabs.reserve(list.size());
  for (const element value : list) {
    auto tab = read_tab(value);
    if (!tab.ok()) return tab.take_error();
    result.tabs.push_back(std::move(tab).value());
  }
  element running;
  if (fields.at_key("running").get(running) != simdjson::SUCCESS) return Error{"missing running"};
  if (running.get_bool().get(result.running) != simdjson::SUCCESS) {
    return Error{"running is not a boolean"};
  }
  auto skipped = required_u32(fields, "skipped");
  if (!skipped.ok()) return skipped.take_error();
  result.skipped = *skipped;
  return result;
}

}  // namespace quillmar::browser_tabs
