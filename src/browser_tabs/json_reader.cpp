#include "browser_tabs/json_reader.h"

#include <bit>
#include <cstring>

#include "support/utf8.h"

namespace quillmar::browser_tabs {
namespace {

static_assert(std::endian::native == std::endian::little, "strings are scanned as words");

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

// The high bit of each byte of `word` that is 0; exact up to the first such byte, which is all a
// scan needs.
constexpr std::uint64_t zero_bytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// Bytes a string's scan must stop at: a quote, a backslash, a control character or a byte of a
// character beyond ASCII.
constexpr std::uint64_t special_bytes(std::uint64_t word) {
  return zero_bytes(word ^ (kOnes * '"')) | zero_bytes(word ^ (kOnes * '\\')) |
         ((word - kOnes * 0x20) & ~word & kHighs) | (word & kHighs);
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

unsigned hex_value(const char* hex) {
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = hex[i];
    value = value * 16 + static_cast<unsigned>(c <= '9'   ? c - '0'
                                               : c <= 'F' ? c - 'A' + 10
                                                          : c - 'a' + 10);
  }
  return value;
}

}  // namespace

bool JsonReader::skip_white() {
  for (;;) {
    while (cursor_ < end_) {
      const char c = *cursor_;
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return true;
      ++cursor_;
    }
    if (!source_.more(cursor_, end_)) return false;
  }
}

bool JsonReader::ensure(std::size_t bytes) {
  while (static_cast<std::size_t>(end_ - cursor_) < bytes) {
    if (!source_.more(cursor_, end_)) return false;
  }
  return true;
}

JsonReader::Kind JsonReader::peek() {
  if (!skip_white()) return Kind::kOther;
  switch (*cursor_) {
    case '{':
      return Kind::kObject;
    case '[':
      return Kind::kArray;
    case '"':
      return Kind::kString;
    case 't':
    case 'f':
      return Kind::kBoolean;
    case 'n':
      return Kind::kNull;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return Kind::kNumber;
    default:
      return Kind::kOther;
  }
}

bool JsonReader::at_end() { return !skip_white(); }

bool JsonReader::enter(bool& has_element) {
  if (!skip_white() || (*cursor_ != '{' && *cursor_ != '[')) return false;
  const char close = *cursor_ == '{' ? '}' : ']';
  ++cursor_;
  ++places_;
  if (!skip_white()) return false;
  has_element = *cursor_ != close;
  if (!has_element) {
    ++cursor_;
    ++places_;
  }
  return true;
}

bool JsonReader::next(bool& more, char close) {
  if (!skip_white()) return false;
  if (*cursor_ != ',' && *cursor_ != close) return false;
  more = *cursor_ == ',';
  ++cursor_;
  ++places_;
  return true;
}

bool JsonReader::key(std::string_view& key) {
  if (!skip_white() || *cursor_ != '"') return false;
  ++cursor_;
  places_ += 2;  // the key and its colon
  key_.clear();
  if (!scan_string(&key_, &key)) return false;
  if (escaped_) {
    if (!unescape_json(key, unescaped_)) return false;
    key = unescaped_;
  }
  if (cursor_ == end_ || *cursor_ != ':') {
    // White space before the colon may reach into the next piece, which moves the text: keep the
    // key apart first.
    if (!escaped_ && key_.empty()) {
      key_.assign(key);
      key = key_;
    }
    if (!skip_white() || *cursor_ != ':') return false;
  }
  ++cursor_;
  return true;
}

bool JsonReader::string(std::string* raw) {
  if (!skip_white() || *cursor_ != '"') return false;
  ++cursor_;
  ++places_;
  return scan_string(raw, nullptr);
}

// Reads on to the closing quote (consumed). What is read is appended to `spill` when the end of a
// piece cuts the string; `view`, when given, is set to the whole content (in `spill` or in the
// text); without a view, all of it goes to `spill` unless it is null.
bool JsonReader::scan_string(std::string* spill, std::string_view* view) {
  escaped_ = false;
  const char* start = cursor_;
  for (;;) {
    // Most of a session is plain ASCII between quotes: eight bytes at a time.
    while (end_ - cursor_ >= 8) {
      std::uint64_t word;
      std::memcpy(&word, cursor_, sizeof word);
      const std::uint64_t special = special_bytes(word);
      if (special != 0) {
        cursor_ += std::countr_zero(special) / 8;
        break;
      }
      cursor_ += 8;
    }
    if (cursor_ == end_) {
      if (spill != nullptr) spill->append(start, cursor_);
      if (!source_.more(cursor_, end_)) return false;
      start = cursor_;
      continue;
    }
    const auto c = static_cast<unsigned char>(*cursor_);
    if (c == '"') {
      if (view != nullptr) {
        if (spill->empty()) {
          *view = std::string_view(start, static_cast<std::size_t>(cursor_ - start));
        } else {
          spill->append(start, cursor_);
          *view = *spill;
        }
      } else if (spill != nullptr) {
        spill->append(start, cursor_);
      }
      ++cursor_;
      return true;
    }
    if (c < 0x20) return false;
    if (c < 0x80 && c != '\\') {
      ++cursor_;
      continue;
    }
    if (!escape_and_character(start, spill)) return false;
  }
}

// An escape or a character beyond ASCII at the cursor, checked and passed.
bool JsonReader::escape_and_character(const char*& start, std::string* spill) {
  auto readable = [&](std::size_t bytes) {
    while (static_cast<std::size_t>(end_ - cursor_) < bytes) {
      if (spill != nullptr) spill->append(start, cursor_);
      if (!source_.more(cursor_, end_)) return false;
      start = cursor_;
    }
    return true;
  };
  const auto lead = static_cast<unsigned char>(*cursor_);
  if (lead == '\\') {
    if (!readable(2)) return false;
    escaped_ = true;
    switch (cursor_[1]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        cursor_ += 2;
        return true;
      case 'u':
        if (!readable(6) || !is_hex(cursor_[2]) || !is_hex(cursor_[3]) || !is_hex(cursor_[4]) ||
            !is_hex(cursor_[5])) {
          return false;
        }
        cursor_ += 6;
        return true;
      default:
        return false;
    }
  }
  // UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
  const utf8::SequenceStart sequence = utf8::sequence_start(lead);
  const std::size_t length = sequence.length;
  if (length < 2) return false;
  if (!readable(length)) return false;
  const auto second = static_cast<unsigned char>(cursor_[1]);
  if (second < sequence.low || second > sequence.high) return false;
  for (std::size_t i = 2; i < length; ++i) {
    const auto next = static_cast<unsigned char>(cursor_[i]);
    if (next < 0x80 || next > 0xBF) return false;
  }
  cursor_ += length;
  return true;
}

bool JsonReader::number(std::optional<std::uint64_t>& value) {
  value.reset();
  if (!skip_white()) return false;
  ++places_;
  auto current = [&]() -> int {
    if (cursor_ == end_ && !source_.more(cursor_, end_)) return -1;
    return static_cast<unsigned char>(*cursor_);
  };
  auto digits = [&] {
    if (!is_digit(current())) return false;
    do ++cursor_;
    while (is_digit(current()));
    return true;
  };
  bool negative = false;
  bool integer = true;
  bool fits = true;
  std::uint64_t magnitude = 0;
  int c = current();
  if (c == '-') {
    negative = true;
    ++cursor_;
    c = current();
  }
  if (c == '0') {
    ++cursor_;
  } else if (is_digit(c)) {
    do {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (magnitude > (UINT64_MAX - digit) / 10) fits = false;
      magnitude = magnitude * 10 + digit;
      ++cursor_;
      c = current();
    } while (is_digit(c));
  } else {
    return false;
  }
  if (current() == '.') {
    integer = false;
    ++cursor_;
    if (!digits()) return false;
  }
  if (c = current(); c == 'e' || c == 'E') {
    integer = false;
    ++cursor_;
    if (c = current(); c == '+' || c == '-') ++cursor_;
    if (!digits()) return false;
  }
  if (integer && !negative && fits) value = magnitude;
  return true;
}

bool JsonReader::literal(std::string_view word) {
  if (!ensure(word.size()) || std::memcmp(cursor_, word.data(), word.size()) != 0) return false;
  cursor_ += word.size();
  ++places_;
  return true;
}

bool JsonReader::boolean(bool& value) {
  if (!skip_white()) return false;
  value = *cursor_ == 't';
  return literal(value ? "true" : "false");
}

bool JsonReader::skip(int depth) {
  // The closing bracket of each container open below the starting place.
  char closers[kMaxSkipDepth];
  int open = 0;
  for (;;) {
    if (depth >= kMaxSkipDepth || !skip_white()) return false;
    switch (*cursor_) {
      case '{':
      case '[': {
        const char close = *cursor_ == '{' ? '}' : ']';
        bool has_element = false;
        if (!enter(has_element)) return false;
        if (has_element) {
          closers[open++] = close;
          ++depth;
          std::string_view ignored;
          if (close == '}' && !key(ignored)) return false;
          continue;  // on to its first value
        }
        break;
      }
      case '"':
        if (!string(nullptr)) return false;
        break;
      case 't':
      case 'f': {
        bool ignored = false;
        if (!boolean(ignored)) return false;
        break;
      }
      case 'n':
        if (!literal("null")) return false;
        break;
      default: {
        std::optional<std::uint64_t> ignored;
        if (!number(ignored)) return false;
      }
    }
    // A value is done: close the containers it ends, or go on to the next value in one.
    for (;;) {
      if (open == 0) return true;
      bool more = false;
      if (!next(more, closers[open - 1])) return false;
      if (more) {
        std::string_view ignored;
        if (closers[open - 1] == '}' && !key(ignored)) return false;
        break;
      }
      --open;
      --depth;
    }
  }
}

bool unescape_json(std::string_view raw, std::string& text) {
  text.clear();
  std::size_t at = 0;
  for (;;) {
    const std::size_t escape = raw.find('\\', at);
    text.append(raw.substr(at, escape - at));
    if (escape == std::string_view::npos) return true;
    if (escape + 1 >= raw.size()) return false;
    const char kind = raw[escape + 1];
    at = escape + 2;
    switch (kind) {
      case '"':
      case '\\':
      case '/':
        text += kind;
        continue;
      case 'b':
        text += '\b';
        continue;
      case 'f':
        text += '\f';
        continue;
      case 'n':
        text += '\n';
        continue;
      case 'r':
        text += '\r';
        continue;
      case 't':
        text += '\t';
        continue;
      case 'u':
        break;
      default:
        return false;
    }
    if (raw.size() - escape < 6) return false;
    std::uint32_t code_point = hex_value(raw.data() + escape + 2);
    at = escape + 6;
    if (code_point >= 0xD800 && code_point < 0xDC00) {
      // A high surrogate counts only with the low one escaped right after it.
      if (raw.size() - at < 6 || raw[at] != '\\' || raw[at + 1] != 'u') return false;
      const std::uint32_t low = hex_value(raw.data() + at + 2) - 0xDC00;
      if (low >> 10 != 0) return false;
      code_point = (((code_point - 0xD800) << 10) | low) + 0x10000;
      at += 6;
    } else if (code_point >= 0xDC00 && code_point <= 0xDFFF) {
      return false;
    }
    utf8::append(text, static_cast<char32_t>(code_point));
  }
}

}  // namespace quillmar::browser_tabs
