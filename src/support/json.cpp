/*
 * Turns JSON text into values and back, and reports refusals as error results. Both parse
 * functions hand the library a callback that watches parse events and throws to refuse the text,
 * and parse_with turns those exceptions and the library's own into messages. Bounding the depth on
 * entry is what lets the recursive copying, writing and to_ordered run on parsed values.
 */
#include "support/json.h"

#include <cstdint>
#include <set>
#include <vector>

namespace quillmar::json {

namespace {

struct TooDeep {};
struct RepeatedKey {
  std::string key;
};

// The parser itself keeps its own stack, but copying, writing and walking a value recurse once
// per level: refuse a depth no document of ours comes near, before anything walks it.
void limit_depth(int depth, Json::parse_event_t event) {
  // The depth counts the containers already open: the outermost arrives with 0 and the 129th with
  // 128, the first to be refused.
  const bool opens =
      event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
  if (opens && depth >= kMaxDepth) throw TooDeep{};
}

// A callback has to throw to refuse a text, since returning false would only drop the value and
// let parsing go on.
template <class Callback>
Result<Json> parse_with(std::string_view text, Callback callback, std::string* repeated_key) {
  try {
    return Json::parse(text, callback);
  } catch (const TooDeep&) {
    return Error{"JSON nested deeper than " + std::to_string(kMaxDepth) +
                 " levels is not accepted"};
  } catch (RepeatedKey& repeated) {
    // Built before the key is moved out below. The caller's string is written only in this branch,
    // so other failures leave it unchanged.
    const std::string message = "the key \"" + repeated.key + "\" is given twice";
    if (repeated_key != nullptr) *repeated_key = std::move(repeated.key);
    return Error{message};
  } catch (const Json::exception& error) {
    return Error{error.what()};
  }
}

}  // namespace

Result<Json> parse(std::string_view text) {
  return parse_with(
      text,
      [](int depth, Json::parse_event_t event, Json&) {
        limit_depth(depth, event);
        return true;
      },
      nullptr);
}

Result<Json> parse_unique_keys(std::string_view text, std::string* repeated_key) {
  // The keys of each object still open, innermost last.
  std::vector<std::set<std::string, std::less<>>> open_objects;
  return parse_with(
      text,
      [&open_objects](int depth, Json::parse_event_t event, Json& parsed) {
        // Checked before the stack grows, so it holds at most kMaxDepth sets.
        limit_depth(depth, event);
        if (event == Json::parse_event_t::object_start) open_objects.emplace_back();
        if (event == Json::parse_event_t::object_end) open_objects.pop_back();
        if (event == Json::parse_event_t::key &&
            !open_objects.back().insert(parsed.get<std::string>()).second) {
          throw RepeatedKey{parsed.get<std::string>()};
        }
        return true;
      },
      repeated_key);
}

std::string write_compact(const Json& value) {
  // Strings reach us only through the parser, which refuses invalid UTF-8; replacing keeps the
  // writer total in case a caller builds a value from raw bytes.
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// Members are written in insertion order; invalid UTF-8 is replaced here too, where the library's
// default would throw.
std::string write_compact(const OrderedJson& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, OrderedJson::error_handler_t::replace);
}

OrderedJson to_ordered(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      OrderedJson out = OrderedJson::object();
      // Iteration is in ascending key order, and the ordered object keeps the order of insertion.
      for (const auto& [key, member] : value.items()) out[key] = to_ordered(member);
      return out;
    }
    case Json::value_t::array: {
      OrderedJson out = OrderedJson::array();
      for (const auto& item : value) out.push_back(to_ordered(item));
      return out;
    }
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::boolean:
      return value.get<bool>();
    // Each number keeps its kind, because going through double would round large integers such as
    // 9007199254740993.
    case Json::value_t::number_integer:
      return value.get<std::int64_t>();
    case Json::value_t::number_unsigned:
      return value.get<std::uint64_t>();
    case Json::value_t::number_float:
      return value.get<double>();
    // Null ends here, as would the library's binary and discarded kinds, which have no JSON text.
    default:
      return nullptr;
  }
}

std::string describe_type(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    // The parser stores 5 as unsigned and -5 as signed, but both read as integers in a message.
    // 5.0 is stored as a float and reads as "a number".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

}  // namespace quillmar::json
