#include "support/utf8.h"

namespace quillmar::utf8 {

void Decoder::decode() {
  if (done()) {
    length_ = 0;
    valid_ = false;
    return;
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[offset_ + i]); };
  const unsigned char lead = byte(0);
  length_ = 1;
  valid_ = false;
  scalar_ = lead;
  if (lead < 0x80) {
    valid_ = true;
    return;
  }
  std::size_t extra;
  char32_t value;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return;
  }
  if (offset_ + extra >= text_.size()) return;  // truncated sequence
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return;
  scalar_ = value;
  length_ = extra + 1;
  valid_ = true;
}

bool is_valid(std::string_view text) {
  for (Decoder decoder(text); !decoder.done(); decoder.next()) {
    if (!decoder.valid()) return false;
  }
  return true;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string decode_lossy(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (Decoder decoder(bytes); !decoder.done(); decoder.next()) {
    append(text, decoder.valid() ? decoder.scalar() : U'\uFFFD');
  }
  return text;
}

}  // namespace quillmar::utf8
