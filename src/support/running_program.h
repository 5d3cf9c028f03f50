// The running program's own file (/proc/self/exe) and the helper programs installed beside it:
// the same bin folder in the build tree and in an installation. Any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar {

// The program file of this process; the message is the system's description of the failure.
[[nodiscard]] Result<std::filesystem::path> running_program();

// `name` in the running program's folder. When that folder cannot be found, the bare name, which
// then fails to start with the system's own description.
std::string program_beside_me(std::string_view name);

}  // namespace quillmar
