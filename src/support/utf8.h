// A forward UTF-8 decoder over a string_view. A malformed sequence (overlong form, surrogate,
// truncated sequence, value above U+10FFFF) is reported as one invalid byte, so callers can walk
// any byte string without losing their place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmar::utf8 {

class Decoder {
 public:
  explicit Decoder(std::string_view text) : text_(text) { decode(); }

  bool done() const { return offset_ >= text_.size(); }
  void next() {
    offset_ += length_;
    decode();
  }
  // Byte offset and byte length of the current scalar (or invalid byte).
  std::size_t offset() const { return offset_; }
  std::size_t length() const { return length_; }
  bool valid() const { return valid_; }
  char32_t scalar() const { return scalar_; }

 private:
  void decode();

  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t length_ = 0;
  char32_t scalar_ = 0;
  bool valid_ = false;
};

// What a sequence starting with `lead` takes: its length in bytes (1 for ASCII, 0 for a byte no
// sequence starts with: a continuation byte, C0, C1, F5–FF) and the range its second byte must lie
// in, which rules out overlong forms, surrogates and values past U+10FFFF; later bytes are 80–BF.
// For readers that check UTF-8 a byte at a time.
struct SequenceStart {
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};
constexpr SequenceStart sequence_start(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead >= 0xE0 && lead <= 0xEF) {
    return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
            static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
  }
  return {};
}

bool is_valid(std::string_view text);
void append(std::string& out, char32_t scalar);
// Text from outside (another program's output): each invalid byte becomes U+FFFD.
std::string decode_lossy(std::string_view bytes);

}  // namespace quillmar::utf8
