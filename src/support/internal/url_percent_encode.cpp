/*
 * Decides which code points must be escaped in each part of a URL, writes those escapes, and
 * undoes them. The path set contains the query set and the userinfo set contains the path set, so
 * a character added to a smaller one reaches the larger ones too. Encoding works on code points,
 * decoding on bytes.
 */
#include "support/internal/url_percent_encode.h"

#include "support/url.h"
#include "support/utf8.h"

namespace quillmar::url_internal {
namespace {

// Returns -1 for anything but a hex digit, which percent_decode takes as "not an escape".
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool in_c0_control_set(char32_t c) { return c <= 0x1F || c > 0x7E; }

bool in_query_set(char32_t c) {
  return in_c0_control_set(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}

bool in_path_set(char32_t c) {
  return in_query_set(c) || c == '?' || c == '^' || c == '`' || c == '{' || c == '}';
}

}  // namespace

bool in_encode_set(char32_t c, EncodeSet set) {
  switch (set) {
    case EncodeSet::kC0Control:
      return in_c0_control_set(c);
    case EncodeSet::kFragment:
      return in_c0_control_set(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
    case EncodeSet::kQuery:
      return in_query_set(c);
    case EncodeSet::kSpecialQuery:
      return in_query_set(c) || c == '\'';
    case EncodeSet::kPath:
      return in_path_set(c);
    case EncodeSet::kUserinfo:
      return in_path_set(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' ||
             (c >= '[' && c <= '^') || c == '|';
  }
  // Reached only by a value outside the enumerators, which then encodes everything.
  return true;
}

void append_percent_encoded(std::string& out, char32_t c, EncodeSet set) {
  // Each set holds everything above 0x7E, so a code point that passes is one ASCII byte and the
  // cast loses nothing. "%" is in no set, so escapes already in the text stay as they are.
  if (!in_encode_set(c, set)) {
    out.push_back(static_cast<char>(c));
    return;
  }
  std::string bytes;
  utf8::append(bytes, c);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char byte : bytes) {
    // Unsigned keeps both table indexes within 0 to 15: U+00E9 is the bytes C3 A9 and becomes
    // "%C3%A9".
    const auto value = static_cast<unsigned char>(byte);
    out.push_back('%');
    out.push_back(kHex[value >> 4]);
    out.push_back(kHex[value & 0xF]);
  }
}

}  // namespace quillmar::url_internal

namespace quillmar {

std::string percent_decode(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    // An incomplete or malformed escape, such as a final "%4" or "%zz", is copied as plain text.
    if (input[i] == '%' && i + 2 < input.size()) {
      const int high = url_internal::hex_value(input[i + 1]);
      const int low = url_internal::hex_value(input[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // Output is not decoded again: "%2541" gives "%41".
        i += 2;
        continue;
      }
    }
    out.push_back(input[i]);
  }
  return out;
}

}  // namespace quillmar
