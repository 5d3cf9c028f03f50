// Runs one program to its end and captures what it wrote: started directly with posix_spawn (never
// through a shell), standard input on /dev/null, standard output and standard error each on a
// pipe, no other descriptor inherited. Any thread; the call blocks until the program has exited.
#pragma once

#include <string>
#include <vector>

#include "support/result.h"

namespace quillmar::process {

// How a program ended: an exit code, or the signal that ended it.
struct ExitStatus {
  bool signaled = false;
  int code = 0;  // the exit code, or the signal number when `signaled`

  bool success() const { return !signaled && code == 0; }
  // "exit status: 1", or "signal: 9 (SIGKILL)".
  std::string describe() const;
};

struct Output {
  ExitStatus status;
  std::string standard_output;
  std::string standard_error;
};

// Starts `program` (a path; no search of PATH) with `arguments` as argv[1...], each passed as one
// argument exactly, and waits for it. Fails only when the program cannot be started, with the
// system's description of why. Reading stops when the program has exited, so a detached child
// that inherited the pipes cannot hold the caller.
[[nodiscard]] Result<Output> run(const std::string& program,
                                 const std::vector<std::string>& arguments);

}  // namespace quillmar::process
