#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

extern char** environ;

namespace quillmar::process {
namespace {

std::string system_description(int code) { return std::system_category().message(code); }

// Sole owner of one file descriptor.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset(std::exchange(other.fd_, -1));
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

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

  // Standard input from /dev/null, the two pipes as standard output and error, nothing else open,
  // and default signal handling with nothing blocked whatever the calling thread has set.
  int prepare(int output_fd, int error_fd) {
    if (int e = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0)) return e;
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

// Collects both pipes until the program has exited (seen on its pidfd) or, where pidfds are
// unavailable, until both pipes reach end of file. Whatever the program wrote before it exited
// is in the pipes by then; writes of its detached children afterwards are not waited for.
void collect(Descriptor& output_fd, Descriptor& error_fd, const Descriptor& exited_fd,
             Output& out) {
  struct Stream {
    Descriptor* fd;
    std::string* into;
  } streams[] = {{&output_fd, &out.standard_output}, {&error_fd, &out.standard_error}};
  for (;;) {
    pollfd watched[3];
    Stream* owners[3] = {};
    nfds_t count = 0;
    for (auto& stream : streams) {
      if (!stream.fd->valid()) continue;
      owners[count] = &stream;
      watched[count++] = pollfd{stream.fd->get(), POLLIN, 0};
    }
    if (count == 0) return;
    if (exited_fd.valid()) watched[count++] = pollfd{exited_fd.get(), POLLIN, 0};
    if (::poll(watched, count, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      if (owners[i] == nullptr) {  // the pidfd: the program has exited
        for (auto& stream : streams) {
          if (stream.fd->valid()) drain(stream.fd->get(), *stream.into);
        }
        return;
      }
      if (!read_some(watched[i].fd, *owners[i]->into)) owners[i]->fd->reset();
    }
  }
}

// glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage, so C++ cannot link against
// it; the system call itself is the same. Use the wrapper once the headers are fixed (2.37).
int open_pidfd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

ExitStatus wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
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

Result<Output> run(const std::string& program, const std::vector<std::string>& arguments) {
  auto output_pipe = make_pipe();
  if (!output_pipe.ok()) return output_pipe.take_error();
  auto error_pipe = make_pipe();
  if (!error_pipe.ok()) return error_pipe.take_error();

  SpawnSetup setup;
  if (int code = setup.prepare(output_pipe->write.get(), error_pipe->write.get())) {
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
  // Only the child writes; our copies would keep the pipes open forever.
  output_pipe->write.reset();
  error_pipe->write.reset();
  // A pidfd still opens for a child that has exited but is not yet reaped.
  const Descriptor exited(open_pidfd(pid));

  Output out;
  collect(output_pipe->read, error_pipe->read, exited, out);
  out.status = wait_for(pid);
  return out;
}

}  // namespace quillmar::process
