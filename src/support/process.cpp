#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

extern char** environ;

namespace quillmar::process {
namespace {

std::string system_description(int code) { return std::system_category().message(code); }

std::atomic<bool> stopping{false};

// Readable once every program is to be stopped; created before any thread can wait on it.
int stop_notifier() {
  static const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd;
}

struct Pipe {
  Descriptor read;
  Descriptor write;
};

// Both ends close on exec, so programs started by other threads meanwhile never inherit them; the
// child gets its write end through dup2, which clears the flag on the copy.
Result<Pipe> make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return Error{system_description(errno)};
  return Pipe{Descriptor(fds[0]), Descriptor(fds[1])};
}

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Standard input from `input_fd` when given, else from /dev/null or ours, the two pipes as
  // standard output and error, nothing else open, and default signal handling with nothing blocked
  // whatever the calling thread has set.
  int prepare(StandardInput input, int input_fd, int output_fd, int error_fd) {
    if (input_fd >= 0) {
      if (int e = posix_spawn_file_actions_adddup2(&actions_, input_fd, 0)) return e;
    } else if (input == StandardInput::kNullDevice) {
      if (int e = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0)) {
        return e;
      }
    }
    if (int e = posix_spawn_file_actions_adddup2(&actions_, output_fd, 1)) return e;
    if (int e = posix_spawn_file_actions_adddup2(&actions_, error_fd, 2)) return e;
    if (int e = posix_spawn_file_actions_addclosefrom_np(&actions_, 3)) return e;
    sigset_t signals;
    sigemptyset(&signals);
    if (int e = posix_spawnattr_setsigmask(&attributes_, &signals)) return e;
    sigfillset(&signals);
    if (int e = posix_spawnattr_setsigdefault(&attributes_, &signals)) return e;
    return posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Reads once from a ready descriptor; false at end of file (or on an error, which ends it too).
bool read_some(int fd, std::string& into) {
  char buffer[16384];
  ssize_t count;
  do {
    count = ::read(fd, buffer, sizeof buffer);
  } while (count < 0 && errno == EINTR);
  if (count > 0) {
    into.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
  return count < 0 && errno == EAGAIN;
}

// Takes whatever the pipe holds now without waiting for writers that may live on.
void drain(int fd, std::string& into) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      into.append(buffer, static_cast<std::size_t>(count));
    } else if (!(count < 0 && errno == EINTR)) {
      return;
    }
  }
}

using Clock = std::chrono::steady_clock;

// Milliseconds for poll until `until` (rounded up), -1 without one, 0 once it has passed.
int poll_timeout(std::optional<Clock::time_point> until) {
  if (!until) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT32_MAX));
}

enum class Collected { kExited, kTimedOut, kStopped };

// Collects both pipes until the program has exited (seen on its pidfd) or, where pidfds are
// unavailable, until both pipes reach end of file. Whatever the program wrote before it exited
// is in the pipes by then; writes of its detached children afterwards are not waited for.
// Ends early when `until` comes first or every program is being stopped.
Collected collect(Child& child, Output& out, std::optional<Clock::time_point> until) {
  struct Stream {
    Descriptor* fd;
    std::string* into;
  } streams[] = {{&child.standard_output(), &out.standard_output},
                 {&child.standard_error(), &out.standard_error}};
  const Descriptor& exited = child.exit_notifier();
  // What the program wrote before it exited or was stopped stays in its output.
  const auto drain_streams = [&] {
    for (auto& stream : streams) {
      if (stream.fd->valid()) drain(stream.fd->get(), *stream.into);
    }
  };
  for (;;) {
    pollfd watched[4];
    Stream* owners[4] = {};
    nfds_t count = 0;
    for (auto& stream : streams) {
      if (!stream.fd->valid()) continue;
      owners[count] = &stream;
      watched[count++] = pollfd{stream.fd->get(), POLLIN, 0};
    }
    if (count == 0 && !exited.valid()) return Collected::kExited;
    if (stopping) {
      drain_streams();
      return Collected::kStopped;
    }
    const nfds_t stop_slot = count;
    watched[count++] = pollfd{stop_notifier(), POLLIN, 0};
    if (exited.valid()) watched[count++] = pollfd{exited.get(), POLLIN, 0};
    const int ready = ::poll(watched, count, poll_timeout(until));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Collected::kExited;
    }
    if (ready == 0) return Collected::kTimedOut;
    for (nfds_t i = 0; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      if (i == stop_slot) {
        drain_streams();
        return Collected::kStopped;
      }
      if (owners[i] == nullptr) {  // the pidfd: the program has exited
        drain_streams();
        return Collected::kExited;
      }
      if (!read_some(watched[i].fd, *owners[i]->into)) owners[i]->fd->reset();
    }
  }
}

// glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage, so C++ cannot link against
// it; the system call itself is the same. Use the wrapper once the headers are fixed (2.37).
int open_pidfd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

ExitStatus decode(int status) {
  if (WIFSIGNALED(status)) return ExitStatus{true, WTERMSIG(status)};
  return ExitStatus{false, WEXITSTATUS(status)};
}

}  // namespace

std::string ExitStatus::describe() const {
  if (!signaled) return "exit status: " + std::to_string(code);
  std::string text = "signal: " + std::to_string(code);
  if (const char* name = sigabbrev_np(code)) text += std::string(" (SIG") + name + ")";
  return text;
}

Child::Child(pid_t pid, Descriptor standard_output, Descriptor standard_error)
    : pid_(pid),
      standard_output_(std::move(standard_output)),
      standard_error_(std::move(standard_error)),
      // A pidfd still opens for a child that has exited but is not yet reaped.
      exited_(open_pidfd(pid)) {}

Child::Child(Child&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      standard_output_(std::move(other.standard_output_)),
      standard_error_(std::move(other.standard_error_)),
      exited_(std::move(other.exited_)),
      status_(std::move(other.status_)) {}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    Child gone(std::move(*this));
    pid_ = std::exchange(other.pid_, -1);
    standard_output_ = std::move(other.standard_output_);
    standard_error_ = std::move(other.standard_error_);
    exited_ = std::move(other.exited_);
    status_ = std::move(other.status_);
  }
  return *this;
}

Child::~Child() {
  if (pid_ < 0 || status_) return;
  kill();
  wait();
}

Result<std::optional<ExitStatus>> Child::try_wait() {
  if (status_) return status_;
  int status = 0;
  pid_t reaped;
  do {
    reaped = ::waitpid(pid_, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  if (reaped < 0) return Error{system_description(errno)};
  if (reaped == 0) return std::optional<ExitStatus>();
  status_ = decode(status);
  return status_;
}

ExitStatus Child::wait() {
  if (status_) return *status_;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  status_ = decode(status);
  return *status_;
}

void Child::kill() {
  // Until it is reaped the pid cannot name another process.
  if (pid_ >= 0 && !status_) ::kill(pid_, SIGKILL);
}

void stop_all_programs() {
  const int notifier = stop_notifier();
  stopping = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(notifier, &one, sizeof one);
}

bool programs_stopped() { return stopping; }

Result<Child> spawn_with_input_fd(const std::string& program,
                                  const std::vector<std::string>& arguments, StandardInput input,
                                  int input_fd);

Result<Child> spawn(const std::string& program, const std::vector<std::string>& arguments,
                    StandardInput input) {
  return spawn_with_input_fd(program, arguments, input, -1);
}

Result<Child> spawn_with_input_fd(const std::string& program,
                                  const std::vector<std::string>& arguments, StandardInput input,
                                  int input_fd) {
  if (stopping) return Error{kStoppedMessage};
  auto output_pipe = make_pipe();
  if (!output_pipe.ok()) return output_pipe.take_error();
  auto error_pipe = make_pipe();
  if (!error_pipe.ok()) return error_pipe.take_error();

  SpawnSetup setup;
  if (int code =
          setup.prepare(input, input_fd, output_pipe->write.get(), error_pipe->write.get())) {
    return Error{system_description(code)};
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (int code = ::posix_spawn(&pid, program.c_str(), setup.actions(), setup.attributes(),
                               argv.data(), environ)) {
    return Error{system_description(code)};
  }
  // Only the child writes; our copies (closed with the pipes' write ends here) would keep the
  // pipes open forever.
  return Child(pid, std::move(output_pipe->read), std::move(error_pipe->read));
}

namespace {

// Waits for a started program as `run` describes.
Output finish_run(Child& child, std::optional<Clock::time_point> until) {
  Output out;
  switch (collect(child, out, until)) {
    case Collected::kExited:
      break;
    case Collected::kTimedOut:
      child.kill();
      out.timed_out = true;
      break;
    case Collected::kStopped:
      child.kill();
      out.stopped = true;
      break;
  }
  out.status = child.wait();
  return out;
}

std::optional<Clock::time_point> deadline_from_now(
    std::optional<std::chrono::milliseconds> deadline) {
  if (!deadline) return std::nullopt;
  return Clock::now() + *deadline;
}

// An in-memory file holding `text`, read from its start.
Result<Descriptor> input_file(std::string_view text) {
  Descriptor file(::memfd_create("quillmar-input", MFD_CLOEXEC));
  if (!file.valid()) return Error{system_description(errno)};
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(file.get(), text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return Error{system_description(errno)};
    written += static_cast<std::size_t>(count);
  }
  if (::lseek(file.get(), 0, SEEK_SET) != 0) return Error{system_description(errno)};
  return file;
}

}  // namespace

Result<Output> run(const std::string& program, const std::vector<std::string>& arguments,
                   std::optional<std::chrono::milliseconds> deadline) {
  const auto until = deadline_from_now(deadline);
  auto child = spawn(program, arguments);
  if (!child.ok()) return child.take_error();
  return finish_run(*child, until);
}

Result<Output> run_with_input(const std::string& program, const std::vector<std::string>& arguments,
                              InputText input, std::optional<std::chrono::milliseconds> deadline) {
  const auto until = deadline_from_now(deadline);
  auto file = input_file(input.text);
  if (!file.ok()) return file.take_error();
  auto child = spawn_with_input_fd(program, arguments, StandardInput::kNullDevice, file->get());
  if (!child.ok()) return child.take_error();
  return finish_run(*child, until);
}

}  // namespace quillmar::process
