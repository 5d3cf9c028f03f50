// quillmar-tab-host: reads the open tabs of a Chromium-family browser for Quillmar's tab import,
// standing in for the scripting host and the tab script on this system.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/tab_host/tab_host.h"

namespace {

// A failure nothing below expected (memory exhausted, a library's exception) ends the host the way
// a failed script ends the scripting host: a line on standard error and a non-zero exit, never an
// abort.
int failed(const char* reason) {
  std::fprintf(stderr, "execution error: Error: %s\n", reason);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto outcome =
        quillmar::tab_host::run_host(arguments, quillmar::tab_host::current_system());
    std::fwrite(outcome.standard_output.data(), 1, outcome.standard_output.size(), stdout);
    std::fwrite(outcome.standard_error.data(), 1, outcome.standard_error.size(), stderr);
    return outcome.exit_code;
  } catch (const std::bad_alloc&) {
    return failed("The browser's session needs more memory than is available.");
  } catch (const std::exception& error) {
    return failed(error.what());
  } catch (...) {
    return failed("The browser's tabs could not be read.");
  }
}
