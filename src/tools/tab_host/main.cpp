// quillmar-tab-host: reads the open tabs of a Chromium-family browser for Quillmar's tab import,
// standing in for the scripting host and the tab script on this system.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tab_host/tab_host.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto outcome =
      quillmar::tab_host::run_host(arguments, quillmar::tab_host::current_system());
  std::fwrite(outcome.standard_output.data(), 1, outcome.standard_output.size(), stdout);
  std::fwrite(outcome.standard_error.data(), 1, outcome.standard_error.size(), stderr);
  return outcome.exit_code;
}
