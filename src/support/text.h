// Text measures used by the limits: lengths in UTF-8 bytes and in Unicode scalar values, trimming
// of Unicode White_Space and the control-character rule (U+0000–U+001F, U+007F–U+009F).
// Input is UTF-8; invalid sequences count as one scalar per byte and are never white space.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmar::text {

std::size_t utf8_byte_length(std::string_view text);
std::size_t scalar_count(std::string_view text);
bool is_unicode_white_space(char32_t scalar);
std::string_view trim_white_space(std::string_view text);
bool is_control_character(char32_t scalar);
bool has_control_character(std::string_view text);
// Unicode simple lower-case mapping, whatever the process's locale; invalid bytes are kept.
std::string lower_case(std::string_view text);

}  // namespace quillmar::text
