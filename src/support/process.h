// Starting programs: directly with posix_spawn (never through a shell), standard output and
// standard error each on a pipe, standard input on /dev/null or inherited, no other descriptor
// inherited. `spawn` hands back a Child that its owner polls, reads and ends itself; `run` starts a
// program, captures what it wrote and waits for it to end, up to an optional deadline. Any thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/descriptor.h"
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

using quillmar::Descriptor;

enum class StandardInput { kNullDevice, kInherited };

// The text a program reads on its standard input (`run_with_input`).
struct InputText {
  std::string_view text;
};

// A started program, owned until it has been reaped. Destroying a Child that has not been reaped
// kills it (SIGKILL) and reaps it, so no program outlives its owner unnoticed. The pipes may be
// read (or moved to reader threads) independently; one thread at a time calls the other members.
class Child {
 public:
  Child(Child&&) noexcept;
  Child& operator=(Child&&) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  pid_t pid() const { return pid_; }
  // Read ends of the program's standard output and standard error.
  Descriptor& standard_output() { return standard_output_; }
  Descriptor& standard_error() { return standard_error_; }
  // Becomes readable when the program has exited (a pidfd); invalid where the system has none.
  const Descriptor& exit_notifier() const { return exited_; }

  // Whether the program has ended, without waiting: its status once it has, nullopt while it
  // runs. Fails with the system's description when the query fails.
  [[nodiscard]] Result<std::optional<ExitStatus>> try_wait();
  // Waits for the program to end and reaps it (at once when it already has).
  ExitStatus wait();
  // Sends SIGKILL unless the program has already been reaped; a failure is ignored.
  void kill();

 private:
  friend Result<Child> spawn_with_input_fd(const std::string&, const std::vector<std::string>&,
                                           StandardInput, int);
  Child(pid_t pid, Descriptor standard_output, Descriptor standard_error);

  pid_t pid_ = -1;
  Descriptor standard_output_;
  Descriptor standard_error_;
  Descriptor exited_;
  std::optional<ExitStatus> status_;
};

// Starts `program` (a path; no search of PATH) with `arguments` as argv[1...], each passed as one
// argument exactly. Fails only when the program cannot be started, with the system's description
// of why.
[[nodiscard]] Result<Child> spawn(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  StandardInput input = StandardInput::kNullDevice);

struct Output {
  ExitStatus status;
  std::string standard_output;
  std::string standard_error;
  // The program was still running at the deadline and was killed; the streams hold what it wrote
  // until then.
  bool timed_out = false;
  // The program was killed by stop_all_programs.
  bool stopped = false;
};

// Starts `program` as `spawn` does (standard input on /dev/null) and waits for it to end, or,
// given a deadline, at most that long before killing it. Reading stops when the program has
// exited, so a detached child that inherited the pipes cannot hold the caller.
[[nodiscard]] Result<Output> run(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 std::optional<std::chrono::milliseconds> deadline = std::nullopt);

// As `run`, with `input` on the program's standard input (an in-memory file, so a
// program that never reads it cannot block us).
[[nodiscard]] Result<Output> run_with_input(const std::string& program,
                                            const std::vector<std::string>& arguments,
                                            InputText input,
                                            std::optional<std::chrono::milliseconds> deadline);

// For a program that is quitting, so that no helper it waits on holds the quit up: every `run`
// waiting now, and every one after, kills its program at once and sets `stopped`, and every later
// `spawn` fails with kStoppedMessage. There is no way back. Any thread.
void stop_all_programs();
bool programs_stopped();

inline constexpr const char* kStoppedMessage =
    "Quillmar is quitting; no program is started any more.";

}  // namespace quillmar::process
