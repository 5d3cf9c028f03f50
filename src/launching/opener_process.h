// ProcessOpener: the real Opener, which starts the opener program for each run. The program is a
// compiled-in setting: /usr/bin/open on macOS; on Linux our quillmar-open, installed beside the
// running program (the same bin folder in the build tree and in an installation).
#pragma once

#include <string>

#include "launching/opener.h"

namespace quillmar::launching {

class ProcessOpener final : public Opener {
 public:
  explicit ProcessOpener(std::string program) : program_(std::move(program)) {}

  Result<process::Output> run(const std::vector<std::string>& arguments) override;

  const std::string& program() const { return program_; }

 private:
  std::string program_;
};

// Where this build's opener program is: "/usr/bin/open" on macOS, else "quillmar-open" in the
// folder of the running executable (/proc/self/exe). When that cannot be read, the bare name,
// which then fails to start with the system's description.
std::string opener_program();

}  // namespace quillmar::launching
