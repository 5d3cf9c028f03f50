// Linux: the opener is our own quillmar-open, installed beside the running program (the same bin
// folder in the build tree and in an installation).
#include "launching/opener_process.h"
#include "support/running_program.h"

namespace quillmar::launching {

std::string opener_program() { return program_beside_me("quillmar-open"); }

}  // namespace quillmar::launching
