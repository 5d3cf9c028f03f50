// Bytes written as lower-case hexadecimal, two digits each: random tokens, digests, and names made
// of text that may hold any byte.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::hex {

std::string encode(std::string_view bytes);

}  // namespace quillmar::hex
