// The text of one call from the page, read as the JSON object the bridge works with. A text longer
// than any command takes is refused before it is parsed, so that a page cannot make the shell
// build a tree of hundreds of megabytes. Pure; any thread.
#pragma once

#include <string_view>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::shell {

inline constexpr char kMalformedCall[] = "The call is not in the form the shell expects.";

// The call as an object with a string `right`; commands::kCallTooLarge for a text over
// commands::kMaxCallBytes, kMalformedCall for anything else that is not such an object.
[[nodiscard]] Result<Json> read_call_message(std::string_view text);

}  // namespace quillmar::shell
