// ProcessOpener: the real Opener, which starts the opener program for each run. The program is
// the system's (opener_program_linux.cpp on Linux: our quillmar-open, installed beside the running
// program).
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

// Where this system's opener program is; one definition per platform, chosen by the build.
std::string opener_program();

}  // namespace quillmar::launching
