/*
 * Serves a command's result as text or as a value, with each accessor choosing by which
 * alternative `content_` holds.
 */
#include "commands/reply_value.h"

namespace quillmar::commands {

ReplyValue ReplyValue::written(std::string compact_text) {
  return ReplyValue(Written{std::move(compact_text)});
}

std::string ReplyValue::text() const& {
  if (const auto* written = std::get_if<Written>(&content_)) return written->text;
  return json::write_compact(std::get<OrderedJson>(content_));
}

// Chosen on an expiring object, so text that is already written moves out instead of being copied.
std::string ReplyValue::text() && {
  if (auto* written = std::get_if<Written>(&content_)) return std::move(written->text);
  return json::write_compact(std::get<OrderedJson>(content_));
}

OrderedJson ReplyValue::value() const {
  if (const auto* written = std::get_if<Written>(&content_)) {
    return OrderedJson::parse(written->text);
  }
  return std::get<OrderedJson>(content_);
}

}  // namespace quillmar::commands
