// Standard Base64 (RFC 4648 section 4) with padding. Decoding is strict and canonical: only the
// standard alphabet, a length that is a multiple of four, padding only at the end, and zero bits
// in the unused part of the last symbol; anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::base64 {

std::string encode(std::string_view bytes);
std::optional<std::string> decode(std::string_view text);

}  // namespace quillmar::base64
