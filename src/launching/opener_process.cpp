#include "launching/opener_process.h"

namespace quillmar::launching {

Result<process::Output> ProcessOpener::run(const std::vector<std::string>& arguments) {
  return process::run(program_, arguments, kOpenerDeadline);
}

}  // namespace quillmar::launching
