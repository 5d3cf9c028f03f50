// Opener: the system's command-line opener (/usr/bin/open on macOS, quillmar-open on Linux) as
// the launch sees it: one run with a list of arguments. The real one starts the program
// (opener_process.h); tests hand in a recording fake. Implementations must allow calls from any
// blocking worker; one launch calls its opener from a single worker, one run after the other.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "launching/launch_result.h"
#include "support/process.h"
#include "support/result.h"

namespace quillmar::launching {

// How long one run of the opener may take before it is killed: starting a program is quick, so
// this only ends an opener that hangs.
inline constexpr std::chrono::seconds kOpenerDeadline{60};

class Opener {
 public:
  virtual ~Opener() = default;
  // Runs the opener once with exactly `arguments` and waits for it, killing it after
  // kOpenerDeadline; fails with the system's description when it cannot be started.
  [[nodiscard]] virtual Result<process::Output> run(const std::vector<std::string>& arguments) = 0;
};

// One run of the opener for one resource. The entry's error is the system's description when the
// opener cannot start; on an unsuccessful end its trimmed standard error, or, when that is empty,
// "macOS open exited with " and the status ("exit status: 1", or the signal). An opener killed at
// its deadline gives "macOS open timed out after 60 seconds and was stopped".
LaunchResult open(Opener& opener, std::string resource, const std::vector<std::string>& arguments);

}  // namespace quillmar::launching
