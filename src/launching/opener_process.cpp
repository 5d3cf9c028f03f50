#include "launching/opener_process.h"

#include "support/host_platform.h"

namespace quillmar::launching {

Result<process::Output> ProcessOpener::run(const std::vector<std::string>& arguments) {
  return process::run(program_, arguments, kOpenerDeadline);
}

std::string opener_program() { return host_platform::opener_program(); }

}  // namespace quillmar::launching
