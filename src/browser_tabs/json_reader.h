// A strict reader of one JSON text that arrives in pieces (a TextSource), for a walk that asks for
// the values it wants and skips the rest. Everything read is checked as it passes: UTF-8, no raw
// control characters in strings, escapes, numbers, literals and punctuation; skipped values are
// checked the same way, without recursion and to a bounded depth. Keeps only a few bytes of the
// text, plus the strings asked for. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "browser_tabs/text_source.h"

namespace quillmar::browser_tabs {

// Values nested more levels than this below the place a skip starts are refused: a damaged or
// hostile text may nest thousands.
inline constexpr int kMaxSkipDepth = 256;

class JsonReader {
 public:
  enum class Kind : std::uint8_t { kObject, kArray, kString, kNumber, kBoolean, kNull, kOther };

  explicit JsonReader(TextSource& source) : source_(source) {}

  // The kind of the value that comes next, from its first byte; consumes only white space before
  // it. kOther at the end of the text or before a byte no value starts with.
  Kind peek();
  // Whether only white space is left.
  bool at_end();

  // Opens the object or array peek() saw; `has_element` is false (and the container closed) when
  // it is empty.
  [[nodiscard]] bool enter(bool& has_element);
  // After an object's member or an array's element: the comma before the next one, or the end.
  [[nodiscard]] bool next_member(bool& more) { return next(more, '}'); }
  [[nodiscard]] bool next_element(bool& more) { return next(more, ']'); }
  // A member's key and the colon after it. The key is unescaped (an escape that is no character
  // is refused) and valid until the next call.
  [[nodiscard]] bool key(std::string_view& key);
  // A string value; its text between the quotes, escapes left in it, is appended to `raw` unless
  // it is null.
  [[nodiscard]] bool string(std::string* raw);
  // A number; `value` is set when it is an integer of at least 0 that fits 64 bits.
  [[nodiscard]] bool number(std::optional<std::uint64_t>& value);
  [[nodiscard]] bool boolean(bool& value);
  // Reads the next value to its end. `depth` is how deep the value already is.
  [[nodiscard]] bool skip(int depth = 0);

  // The places a structural index of the text read so far would list: every bracket, colon and
  // comma, every string and every other value, and an end mark.
  std::size_t places() const { return places_; }

 private:
  bool skip_white();
  bool next(bool& more, char close);
  bool ensure(std::size_t bytes);
  bool literal(std::string_view word);
  bool scan_string(std::string* spill, std::string_view* view);
  bool escape_and_character(const char*& start, std::string* spill);

  TextSource& source_;
  const char* cursor_ = nullptr;
  const char* end_ = nullptr;
  std::size_t places_ = 1;
  bool escaped_ = false;   // whether the last string read had an escape
  std::string key_;        // a key cut by the end of a piece, or unescaped
  std::string unescaped_;  // a key unescaped
};

// The text of a string's content as JSON escapes it (already checked by the reader), unescaped.
// False for an escape that is no character: a lone surrogate or a high surrogate without its low
// one.
[[nodiscard]] bool unescape_json(std::string_view raw, std::string& text);

}  // namespace quillmar::browser_tabs
