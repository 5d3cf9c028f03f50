#include "workspace_access/payload_form.h"

#include <simdjson.h>

#include <charconv>
#include <cstddef>

#include "support/json.h"

namespace quillmar::workspace_access {
namespace {

// Far below json::kMaxDepth: deeper texts take the reading path, which applies the real limit.
constexpr int kMaxCheckedDepth = 64;

// Integers of at most this many digits fit the type json::parse gives them (unsigned for
// 19 digits, signed for 18 digits after a minus sign) and are written back digit for digit.
constexpr std::size_t kMaxUnsignedDigits = 19;
constexpr std::size_t kMaxSignedDigits = 18;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks one text; every member function consumes one element at `at_` or reports that the text
// is not in the written form.
class FormCheck {
 public:
  explicit FormCheck(std::string_view text) : text_(text) {}

  bool whole() { return value(0) && at_ == text_.size(); }

 private:
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool value(int depth) {
    switch (peek()) {
      case '{':
        return depth < kMaxCheckedDepth && object(depth + 1);
      case '[':
        return depth < kMaxCheckedDepth && array(depth + 1);
      case '"':
        return string(nullptr);
      case 't':
        return literal("true");
      case 'f':
        return literal("false");
      case 'n':
        return literal("null");
      default:
        return number();
    }
  }

  bool object(int depth) {
    ++at_;
    if (peek() == '}') return ++at_, true;
    std::string_view previous;
    for (bool first = true;; first = false) {
      std::string_view key;
      if (peek() != '"' || !string(&key)) return false;
      // The written form holds each key once, in byte order.
      if (!first && !(previous < key)) return false;
      previous = key;
      if (peek() != ':') return false;
      ++at_;
      if (!value(depth)) return false;
      if (peek() == '}') return ++at_, true;
      if (peek() != ',') return false;
      ++at_;
    }
  }

  bool array(int depth) {
    ++at_;
    if (peek() == ']') return ++at_, true;
    for (;;) {
      if (!value(depth)) return false;
      if (peek() == ']') return ++at_, true;
      if (peek() != ',') return false;
      ++at_;
    }
  }

  // A string; `raw_key`, when given, receives its text and the string must have no escape (a
  // key's order is then the order of its text).
  bool string(std::string_view* raw_key) {
    const std::size_t start = ++at_;
    for (;;) {
      if (at_ >= text_.size()) return false;
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (raw_key != nullptr || !escape()) return false;
      } else {
        ++at_;
      }
    }
    if (raw_key != nullptr) *raw_key = text_.substr(start, at_ - start);
    ++at_;
    return true;
  }

  // The escapes the writer uses: the short ones, and \u00xx (lower-case) for the other control
  // characters.
  bool escape() {
    const char kind = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
    if (std::string_view("\"\\bfnrt").find(kind) != std::string_view::npos) {
      at_ += 2;
      return true;
    }
    if (kind != 'u' || text_.substr(at_ + 2, 2) != "00") return false;
    const std::string_view hex = text_.substr(at_ + 4, 2);
    if (hex.size() != 2) return false;
    unsigned code = 0;
    for (const char h : hex) {
      const bool lower_hex = is_digit(h) || (h >= 'a' && h <= 'f');
      if (!lower_hex) return false;
      code = code * 16 + static_cast<unsigned>(is_digit(h) ? h - '0' : h - 'a' + 10);
    }
    const bool has_short_form =
        code == '\b' || code == '\f' || code == '\n' || code == '\r' || code == '\t';
    if (code >= 0x20 || has_short_form) return false;
    at_ += 6;
    return true;
  }

  bool number() {
    const std::size_t start = at_;
    const bool negative = peek() == '-';
    if (negative) ++at_;
    const std::size_t digits_start = at_;
    while (is_digit(peek())) ++at_;
    const std::size_t digits = at_ - digits_start;
    if (digits == 0) return false;
    if (peek() == '.' || peek() == 'e' || peek() == 'E') return fraction(start);
    // No leading zero, and no -0, which json::parse reads as 0.
    if (text_[digits_start] == '0' && (digits > 1 || negative)) return false;
    return digits <= (negative ? kMaxSignedDigits : kMaxUnsignedDigits);
  }

  // A number with a fraction or an exponent is in the written form when the writer writes the
  // double it stands for back as the same text.
  bool fraction(std::size_t start) {
    if (peek() == '.') {
      ++at_;
      if (!is_digit(peek())) return false;
      while (is_digit(peek())) ++at_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!is_digit(peek())) return false;
      while (is_digit(peek())) ++at_;
    }
    const std::string_view written = text_.substr(start, at_ - start);
    double number = 0;
    const auto read = std::from_chars(written.data(), written.data() + written.size(), number);
    if (read.ec != std::errc() || read.ptr != written.data() + written.size()) return false;
    return json::write_compact(Json(number)) == written;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool is_in_written_form(std::string_view payload) {
  // Bytes outside ASCII can only stand inside strings, where the writer leaves valid UTF-8 raw.
  return simdjson::validate_utf8(payload.data(), payload.size()) && FormCheck(payload).whole();
}

}  // namespace quillmar::workspace_access
