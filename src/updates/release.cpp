/*
 * Turns a response body into a Release and writes releases and update checks back as JSON.
 * parse_release first parses the text while watching for repeated keys, then checks the shape, the
 * version and the notes before handing anything out. Failures of these steps carry the same
 * kInvalidRelease text, so a caller cannot tell them apart.
 */
#include "updates/release.h"

#include <set>
#include <vector>

namespace quillmar::updates {
namespace {

constexpr std::size_t kMaxNotes = 30;
constexpr std::size_t kMaxNoteBytes = 2000;
constexpr std::size_t kVersionParts = 3;
constexpr std::size_t kMaxPartDigits = 8;

// Parses JSON text, failing on a key that appears twice in one object (the parser itself would
// silently keep the last one).
Result<Json> parse_without_duplicate_keys(std::string_view text) {
  // One set of keys for each object still open, innermost last, so {"a":{"a":1}} passes while
  // {"a":1,"a":2} does not.
  std::vector<std::set<std::string>> open_objects;
  bool duplicate = false;
  auto watch_keys = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open_objects.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        open_objects.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!open_objects.back().insert(parsed.get<std::string>()).second) duplicate = true;
        break;
      default:
        break;
    }
    // Returning true keeps the value; a duplicate is just noted here and turned into an error
    // after the parse.
    return true;
  };
  Json value = Json::parse(text, watch_keys, /*allow_exceptions=*/false);
  if (value.is_discarded() || duplicate) return Error{kInvalidRelease};
  return value;
}

bool valid_version(std::string_view version) {
  std::size_t parts = 0;
  std::size_t start = 0;
  while (true) {
    const auto end = version.find('.', start);
    const auto part = version.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.empty() || part.size() > kMaxPartDigits) return false;
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
    }
    ++parts;
    if (end == std::string_view::npos) break;
    // After a trailing dot start equals the length, so the next part is empty: "1.2.3." fails on
    // its fourth part.
    start = end + 1;
  }
  return parts == kVersionParts;
}

}  // namespace

Result<Release> parse_release(std::string_view body) {
  auto parsed = parse_without_duplicate_keys(body);
  if (!parsed.ok()) return parsed.take_error();
  const Json& record = *parsed;
  if (!record.is_object()) return Error{kInvalidRelease};
  const auto version = record.find("version");
  const auto notes = record.find("notes");
  if (version == record.end() || !version->is_string()) return Error{kInvalidRelease};
  if (notes == record.end() || !notes->is_array()) return Error{kInvalidRelease};

  Release release;
  release.version = version->get<std::string>();
  if (!valid_version(release.version)) return Error{kInvalidRelease};
  if (notes->size() > kMaxNotes) return Error{kInvalidRelease};
  for (const auto& note : *notes) {
    if (!note.is_string()) return Error{kInvalidRelease};
    const auto& text = note.get_ref<const std::string&>();
    // Counts bytes, not characters: 1,000 two-byte characters just fit.
    if (text.size() > kMaxNoteBytes) return Error{kInvalidRelease};
    release.notes.push_back(text);
  }
  return release;
}

OrderedJson to_json(const Release& release) {
  // OrderedJson writes keys in the order they are added, so these assignments fix the output
  // order.
  OrderedJson value = OrderedJson::object();
  value["version"] = release.version;
  value["notes"] = release.notes;
  return value;
}

OrderedJson to_json(const UpdateCheck& check) {
  OrderedJson value = OrderedJson::object();
  value["currentVersion"] = check.current_version;
  value["release"] = to_json(check.release);
  return value;
}

}  // namespace quillmar::updates
