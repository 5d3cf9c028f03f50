#include "launching/opener_process.h"

#include <filesystem>
#include <system_error>

namespace quillmar::launching {
namespace {

#if defined(__APPLE__)
constexpr bool kBesideProgram = false;
constexpr const char* kOpenerProgram = "/usr/bin/open";
#else
constexpr bool kBesideProgram = true;
constexpr const char* kOpenerProgram = "quillmar-open";
#endif

}  // namespace

Result<process::Output> ProcessOpener::run(const std::vector<std::string>& arguments) {
  return process::run(program_, arguments, kOpenerDeadline);
}

std::string opener_program() {
  if (!kBesideProgram) return kOpenerProgram;
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kOpenerProgram;
  return (executable.parent_path() / kOpenerProgram).string();
}

}  // namespace quillmar::launching
