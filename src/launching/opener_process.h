// ProcessOpener: the real Opener, which starts the opener program for each run. The program is
// the system's (support/host_platform.h): on Linux our quillmar-open, installed beside the running
// program (the same bin folder in the build tree and in an installation).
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

// Where this system's opener program is (host_platform::opener_program).
std::string opener_program();

}  // namespace quillmar::launching
