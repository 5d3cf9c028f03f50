// JSON helpers around nlohmann::json. Its object type keeps members sorted by key in byte order,
// so `write_compact` produces the stored workspace payload form: compact, keys ascending, only the
// escapes JSON requires, every other character raw UTF-8.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar {

using Json = nlohmann::json;

namespace json {

// Parses one JSON text. The message is the parser's own description.
Result<Json> parse(std::string_view text);
std::string write_compact(const Json& value);
// A JSON type name for messages ("a string", "an integer", ...).
std::string describe_type(const Json& value);

}  // namespace json
}  // namespace quillmar
