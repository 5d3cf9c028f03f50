/*
 * Walks the text one decoding step at a time and builds a copy in which malformed bytes and
 * characters that act on the display are spelled as escapes. Validity is tested first, because the
 * scalar is classified only after a valid step; whatever needs no escape is copied as its original
 * bytes.
 */
#include "support/display_text.h"

#include <cstdio>

#include "support/text.h"
#include "support/utf8.h"

namespace quillmar {
namespace {

// Characters that change the direction of the text after them, or start a new line in some
// terminals, without being control characters.
bool is_layout_character(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void append_hex(std::string& out, const char* format, unsigned value) {
  char buffer[16];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  out.append(buffer, static_cast<std::size_t>(length));
}

}  // namespace

std::string display_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) {
    if (!decoder.valid()) {
      append_hex(out, "\\x%02X", static_cast<unsigned char>(text[decoder.offset()]));
      continue;
    }
    const char32_t c = decoder.scalar();
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (text::is_control_character(c) || is_layout_character(c)) {
      append_hex(out, "\\u{%X}", static_cast<unsigned>(c));
    } else {
      out.append(text.substr(decoder.offset(), decoder.length()));
    }
  }
  return out;
}

}  // namespace quillmar
