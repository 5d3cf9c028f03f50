// The maker's pages opened by the command-line opener (quillmar-open), for runs without a shell.
#pragma once

#include <string>

#include "launching/opener_process.h"
#include "updates/open_update_page.h"

namespace quillmar::app {

class CommandLinePageOpener final : public updates::PageOpener {
 public:
  Status open(const std::string& address) override;

 private:
  launching::ProcessOpener opener_{launching::opener_program()};
};

}  // namespace quillmar::app
