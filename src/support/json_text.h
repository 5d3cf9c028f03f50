// JSON text written directly, for replies so large that building their value first costs more
// than writing them. Each function appends exactly what json::write_compact writes for the same
// value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmar::json {

// `text` as a JSON string: only `"`, `\` and the control characters escaped. `text` must be valid
// UTF-8 (write_compact would replace what is not), as every string read by a JSON parser is.
void append_string(std::string& out, std::string_view text);
void append_number(std::string& out, std::uint64_t number);

}  // namespace quillmar::json
