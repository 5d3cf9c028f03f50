// The RFC 3339 date-time check: full date, the letter T, a time with seconds, an optional
// fraction, and Z or a numeric offset. Calendar ranges are checked (leap years included).
#pragma once

#include <string_view>

namespace quillmar::rfc3339 {

bool is_date_time(std::string_view text);

}  // namespace quillmar::rfc3339
