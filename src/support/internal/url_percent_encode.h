// Percent-encoding of the URL Standard: its encode sets, UTF-8 percent-encoding of one code point,
// and percent-decoding of a byte string. Used by the URL parser and its host parser only.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::url_internal {

enum class EncodeSet {
  kC0Control,
  kFragment,
  kQuery,
  kSpecialQuery,
  kPath,
  kUserinfo,
};

bool in_encode_set(char32_t c, EncodeSet set);

// Appends c as UTF-8, each byte written as %XX when c is in the set.
void append_percent_encoded(std::string& out, char32_t c, EncodeSet set);

// Replaces every % followed by two hexadecimal digits by the byte it names.
std::string percent_decode(std::string_view input);

}  // namespace quillmar::url_internal
