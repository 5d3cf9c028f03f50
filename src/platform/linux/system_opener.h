// Opens an address with the user's default handler for it (browser, mail program, ...), as the
// desktop does for a clicked link. Any thread.
#pragma once

#include <string>

#include "support/result.h"

namespace quillmar::platform {

[[nodiscard]] Status open_with_system(const std::string& uri);

}  // namespace quillmar::platform
