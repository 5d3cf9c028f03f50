/*
 * Reads and checks the members of a JSON object, with all lookups for values going through
 * `member`, which notes the key and returns null once a fault is kept. The public readers then
 * check type and bounds, and `text` and `integer` are their optional forms with a check for
 * absence in front. `finish` compares the noted keys with those in the object, so it must come
 * after the last read.
 */
#include "window_layouts/internal/strict_object.h"

namespace quillmar::window_layouts::internal {
namespace {

// Static because `array` returns a reference; a temporary would be gone before the caller could
// loop over it.
const Json& empty_array() {
  static const Json empty = Json::array();
  return empty;
}

const Json& empty_object() {
  static const Json empty = Json::object();
  return empty;
}

}  // namespace

// Keeps a reference to `value`, which must outlive the reader. A value that is no object is a
// fault from the start, so no later read looks into it.
StrictObject::StrictObject(const Json& value, std::string where)
    : value_(value), where_(std::move(where)) {
  if (!value_.is_object()) error_ = where_ + ": must be an object";
}

// The key is noted even when the member is absent. A null counts as absent only for optional
// reads; for a required one it is returned and then fails the caller's type check.
const Json* StrictObject::member(std::string_view key, bool optional) {
  read_.emplace(key);
  if (error_) return nullptr;
  const auto found = value_.find(key);
  if (found == value_.end() || (optional && found->is_null())) {
    if (!optional) fail(key, "is missing");
    return nullptr;
  }
  return &*found;
}

void StrictObject::fail(std::string_view key, std::string_view what) {
  if (!error_) error_ = where_ + "." + std::string(key) + ": " + std::string(what);
}

std::string StrictObject::path(std::string_view key) const {
  return where_ + "." + std::string(key);
}

std::string StrictObject::item(std::string_view key, std::size_t index) const {
  return where_ + "." + std::string(key) + "[" + std::to_string(index) + "]";
}

std::optional<std::string> StrictObject::optional_text(std::string_view key,
                                                       std::size_t max_bytes) {
  const Json* found = member(key, true);
  if (found == nullptr) return std::nullopt;
  if (!found->is_string()) {
    fail(key, "must be a string");
    return std::nullopt;
  }
  const auto& text = found->get_ref<const std::string&>();
  // Counts bytes, not characters, so text outside ASCII reaches the limit sooner.
  if (text.size() > max_bytes) {
    fail(key, "must be at most " + std::to_string(max_bytes) + " bytes");
    return std::nullopt;
  }
  return text;
}

// Null is reported as missing here. The fault then makes `optional_text` return nothing, and the
// caller gets an empty string.
std::string StrictObject::text(std::string_view key, std::size_t max_bytes) {
  if (!failed() && absent(key)) {
    read_.emplace(key);
    fail(key, "is missing");
  }
  return optional_text(key, max_bytes).value_or(std::string());
}

std::optional<std::int64_t> StrictObject::optional_integer(std::string_view key, std::int64_t min,
                                                           std::int64_t max) {
  const Json* found = member(key, true);
  if (found == nullptr) return std::nullopt;
  if (!found->is_number_integer()) {
    fail(key, "must be an integer");
    return std::nullopt;
  }
  // Unsigned values beyond int64 come back as unsigned; they are out of every range here.
  if (found->is_number_unsigned() &&
      found->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  // With a `max` of zero or more, an unsigned value that gets this far fits into int64.
  const auto number = found->get<std::int64_t>();
  if (number < min || number > max) {
    fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return number;
}

std::int64_t StrictObject::integer(std::string_view key, std::int64_t min, std::int64_t max) {
  if (!failed() && absent(key)) {
    read_.emplace(key);
    fail(key, "is missing");
  }
  return optional_integer(key, min, max).value_or(min);
}

bool StrictObject::boolean(std::string_view key) {
  const Json* found = member(key, false);
  if (found == nullptr) return false;
  if (!found->is_boolean()) {
    fail(key, "must be true or false");
    return false;
  }
  return found->get<bool>();
}

// The result points into the value being read, or to the shared empty array, so it is never a
// copy.
const Json& StrictObject::array(std::string_view key, std::size_t max_items) {
  const Json* found = member(key, false);
  if (found == nullptr) return empty_array();
  if (!found->is_array()) {
    fail(key, "must be an array");
    return empty_array();
  }
  if (found->size() > max_items) {
    fail(key, "must have at most " + std::to_string(max_items) + " items");
    return empty_array();
  }
  return *found;
}

const Json& StrictObject::object(std::string_view key) {
  const Json* found = member(key, false);
  if (found == nullptr) return empty_object();
  if (!found->is_object()) {
    fail(key, "must be an object");
    return empty_object();
  }
  return *found;
}

Status StrictObject::finish() {
  if (error_) return Error{*error_};
  // A member that the caller reads only under some condition is refused as unknown whenever that
  // condition does not hold.
  for (const auto& [key, value] : value_.items()) {
    if (!read_.contains(key)) return Error{where_ + ": unknown member \"" + key + "\""};
  }
  return {};
}

// The nested message is taken without a prefix, because it already begins with the nested object's
// own path.
void StrictObject::adopt(const Status& nested) {
  if (!nested.ok() && !error_) error_ = nested.error();
}

bool StrictObject::absent(std::string_view key) const {
  const auto found = value_.find(key);
  return found == value_.end() || found->is_null();
}

}  // namespace quillmar::window_layouts::internal
