// Whether a stored payload can go into a reply as it is: a text in exactly the form
// write_payload writes for the value json::parse reads from it (compact, keys strictly
// ascending, only the escapes JSON requires, integers as written). The check is conservative: a
// text it refuses may still be in that form (a key with an escape, a fraction written otherwise),
// and is then read and written again. Any thread.
#pragma once

#include <string_view>

namespace quillmar::workspace_access {

[[nodiscard]] bool is_in_written_form(std::string_view payload);

}  // namespace quillmar::workspace_access
