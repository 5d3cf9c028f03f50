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

bool is_valid(std::string_view text);
void append(std::string& out, char32_t scalar);
// Text from outside (another program's output): each invalid byte becomes U+FFFD.
std::string decode_lossy(std::string_view bytes);

}  // namespace quillmar::utf8
