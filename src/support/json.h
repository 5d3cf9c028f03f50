// JSON helpers around nlohmann::json. `Json` keeps object members sorted by key in byte order, so
// `write_compact` of a Json is the stored workspace payload form: compact, keys ascending, only the
// escapes JSON requires, every other character raw UTF-8. `OrderedJson` keeps members in the order
// they were written: records that cross the IPC boundary use it to keep their documented key order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace json {

// Arrays and objects nested deeper than this are refused wherever JSON enters.
inline constexpr int kMaxDepth = 128;

// Parses one JSON text. The message is the parser's own description, or says the text nests
// deeper than kMaxDepth.
Result<Json> parse(std::string_view text);
// As `parse`, but an object that names a key twice is refused (`parse` keeps the last one
// silently): the message is then "the key "KEY" is given twice" and `repeated_key` holds the key.
Result<Json> parse_unique_keys(std::string_view text, std::string* repeated_key = nullptr);
std::string write_compact(const Json& value);
std::string write_compact(const OrderedJson& value);
// The same value with members in Json's order (ascending keys).
OrderedJson to_ordered(const Json& value);
// A JSON type name for messages ("a string", "an integer", ...).
std::string describe_type(const Json& value);

}  // namespace json
}  // namespace quillmar
