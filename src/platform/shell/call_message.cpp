/*
 * Turns a page's message into a checked JSON object, testing size, then syntax, then shape.
 */
#include "platform/shell/call_message.h"

#include "commands/call_limits.h"

namespace quillmar::shell {

Result<Json> read_call_message(std::string_view text) {
  if (text.size() > commands::kMaxCallBytes) return Error{commands::kCallTooLarge};
  auto parsed = json::parse(text);
  if (!parsed.ok() || !parsed->is_object()) return Error{kMalformedCall};
  // Reached only with a parsed object, so the lookup by key is valid.
  const auto right = parsed->find("right");
  if (right == parsed->end() || !right->is_string()) return Error{kMalformedCall};
  return parsed;
}

}  // namespace quillmar::shell
