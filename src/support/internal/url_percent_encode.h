// Percent-encoding of the URL Standard: its encode sets and UTF-8 percent-encoding of one code
// point. Used by the URL parser and its host parser only (percent_decode is public, in url.h).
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

}  // namespace quillmar::url_internal
