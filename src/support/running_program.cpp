/*
 * Resolves the /proc/self/exe link through an error_code, so a failure comes back as a Result, and
 * builds helper paths from its parent folder.
 */
#include "support/running_program.h"

#include <system_error>

namespace quillmar {

Result<std::filesystem::path> running_program() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return Error{error.message()};
  return program;
}

std::string program_beside_me(std::string_view name) {
  const auto program = running_program();
  if (!program.ok()) return std::string(name);
  return (program->parent_path() / name).string();
}

}  // namespace quillmar
