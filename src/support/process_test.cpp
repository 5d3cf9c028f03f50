/*
 * Checks the process functions against real system programs, comparing status text, captured
 * bytes, elapsed time and what is left behind. Plain captures go through `shell`, which hands a
 * script to /bin/sh by way of `run_ok`; start failures, deadlines and direct use of a Child call
 * `run` or `spawn` themselves. The timing bounds lie below the programs' own sleeps, so they tell
 * an early return from one that waited the sleep out. Stopping cannot be undone within a process,
 * so that check runs in a death-test child and reports back through its exit code.
 */
#include "support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "support/testing/temp_folder.h"

namespace quillmar::process {
namespace {

// A failed start is recorded but does not end the caller's test: it goes on with an empty Output,
// whose default status counts as success. The failure therefore shows here, even when the caller's
// own checks would pass.
Output run_ok(const std::string& program, const std::vector<std::string>& arguments) {
  auto result = run(program, arguments);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.ok() ? std::move(result).value() : Output{};
}

Output shell(const std::string& script) { return run_ok("/bin/sh", {"-c", script}); }

TEST(ProcessTest, ReportsHowTheProgramEnded) {
  // `$$` is the shell's own pid, so the third script ends the shell itself by signal 9 instead of
  // giving an exit code. In the last, `cat` meets end of file at once on /dev/null; on an
  // inherited terminal it would wait for typing.
  struct Case {
    const char* description;
    const char* script;
    bool success;
    std::string status;
    std::string standard_output;
    std::string standard_error;
  } cases[] = {
      {"success with both streams", "printf out; printf err >&2", true, "exit status: 0", "out",
       "err"},
      {"exit code", "echo failed >&2; exit 3", false, "exit status: 3", "", "failed\n"},
      {"signal", "kill -KILL $$", false, "signal: 9 (SIGKILL)", "", ""},
      {"standard input is empty, not inherited", "cat; echo done", true, "exit status: 0", "done\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto out = shell(c.script);
    EXPECT_EQ(out.status.success(), c.success);
    EXPECT_EQ(out.status.describe(), c.status);
    EXPECT_EQ(out.standard_output, c.standard_output);
    EXPECT_EQ(out.standard_error, c.standard_error);
  }
}

TEST(ProcessTest, PassesEachArgumentUnchangedWithoutAShell) {
  // printf reuses its format until the arguments run out, so `%s|` marks the end of each of the
  // six, and the empty one shows as `||`. A shell in between would have expanded `$HOME` and `*`.
  const auto out = run_ok("/usr/bin/printf", {"%s|", "a b", "$HOME", "", ";rm -rf x", "*", "-a"});
  EXPECT_EQ(out.standard_output, "a b|$HOME||;rm -rf x|*|-a|");
}

TEST(ProcessTest, FailsWithTheSystemsDescriptionWhenItCannotStart) {
  testing::TempFolder folder;
  const auto not_executable = (folder / "script").string();
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // started. Mode 0644 has no execute bit, which stops root too.
  std::ofstream(not_executable) << "#!/bin/sh\n";
  ::chmod(not_executable.c_str(), 0644);
  struct Case {
    const char* description;
    std::string program;
    std::string message;
  } cases[] = {
      {"missing program", (folder / "missing").string(), "No such file or directory"},
      {"not executable", not_executable, "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto result = run(c.program, {});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.message);
  }
}

TEST(ProcessTest, ReturnsWhenTheProgramExitsEvenIfItsChildKeepsThePipes) {
  const auto started = std::chrono::steady_clock::now();
  // The background subshell holds the write ends of both pipes for five seconds. Reading to end of
  // file would take that long and also collect `late`, so the time bound and the exact text both
  // detect it.
  const auto out = shell("(sleep 5; echo late) & echo early");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(out.standard_output, "early\n");
}

TEST(ProcessTest, CapturesMoreThanAPipeHoldsOnBothStreams) {
  // A Linux pipe holds 64 KiB by default, so each `head` blocks until its stream is drained.
  // Waiting for the exit before reading, or reading one stream to its end before the other, would
  // hang here.
  const auto out = shell("head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; exit 0");
  EXPECT_EQ(out.standard_output.size(), 300000u);
  EXPECT_EQ(out.standard_error.size(), 200000u);
}

TEST(ProcessTest, LeaksNoOtherDescriptorToTheProgram) {
  const int inheritable = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  // Numbers 0 to 2 exist in the program anyway, so one of those would prove nothing.
  ASSERT_GE(inheritable, 3);
  const auto out = shell("test -e /proc/self/fd/" + std::to_string(inheritable));
  ::close(inheritable);
  EXPECT_EQ(out.status.describe(), "exit status: 1");
}

TEST(ProcessTest, KillsAProgramStillRunningAtTheDeadline) {
  // The second script closes both streams while it keeps running, so end of file on them must not
  // be taken for the program's end. SIGKILL cannot be trapped, hence the same status for both.
  struct Case {
    const char* description;
    const char* script;
  } cases[] = {
      {"a program that sleeps", "echo started; exec sleep 60"},
      {"a program that ignores polite signals and closed its output",
       "trap '' TERM INT HUP; echo started; exec >&- 2>&-; sleep 60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto started = std::chrono::steady_clock::now();
    auto result = run("/bin/sh", {"-c", c.script}, std::chrono::milliseconds(300));
    ASSERT_TRUE(result.ok()) << result.error();
    // Far below the program's own minute, far above the deadline even on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_TRUE(result->timed_out);
    EXPECT_EQ(result->status.describe(), "signal: 9 (SIGKILL)");
    EXPECT_EQ(result->standard_output, "started\n");
  }
}

TEST(ProcessTest, AProgramThatEndsInTimeIsNotMarkedTimedOut) {
  auto result = run("/bin/sh", {"-c", "echo done; exit 4"}, std::chrono::seconds(60));
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_FALSE(result->timed_out);
  EXPECT_EQ(result->status.describe(), "exit status: 4");
  EXPECT_EQ(result->standard_output, "done\n");
}

// Stopping is for good and for the whole process, so it is tried in a child process of the test.
void stop_a_waiting_run_then_try_another(const std::filesystem::path& marker) {
  // Written by the waiter thread and read only after `join`, so it needs no lock.
  std::optional<Result<Output>> waited;
  std::thread waiter([&] {
    // The marker is created after the echo, so once it exists the program is running and `started`
    // is already in the pipe.
    waited = run("/bin/sh", {"-c", "echo started; : > '" + marker.string() + "'; exec sleep 60"});
  });
  while (!std::filesystem::exists(marker))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto stopped_at = std::chrono::steady_clock::now();
  stop_all_programs();
  waiter.join();
  const bool prompt = std::chrono::steady_clock::now() - stopped_at < std::chrono::seconds(20);
  const bool killed = waited->ok() && (*waited)->stopped && !(*waited)->timed_out &&
                      (*waited)->status.describe() == "signal: 9 (SIGKILL)" &&
                      (*waited)->standard_output == "started\n";
  const auto later = run("/bin/true", {});
  const bool refused = !later.ok() && later.error() == kStoppedMessage && programs_stopped();
  std::exit(prompt && killed && refused ? 0 : 1);
}

TEST(ProcessTest, StoppingAllProgramsEndsAWaitingRunAndRefusesNewOnes) {
  // The threadsafe style runs the test binary afresh for the child, so the child does not depend
  // on threads or locks the parent had at the fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::TempFolder folder;
  EXPECT_EXIT(stop_a_waiting_run_then_try_another(folder.path() / "started"),
              ::testing::ExitedWithCode(0), "");
  // The stop happened in the child, so this process can still start programs for other tests.
  EXPECT_FALSE(programs_stopped());
}

TEST(ChildTest, StandardInputIsTheNullDeviceOrInherited) {
  // What descriptor 0 points at depends on how the tests were started, so the expected text is
  // read from this process.
  const auto ours = std::filesystem::read_symlink("/proc/self/fd/0").string();
  struct Case {
    const char* description;
    StandardInput input;
    std::string expected;
  } cases[] = {
      {"null device", StandardInput::kNullDevice, "/dev/null\n"},
      {"inherited", StandardInput::kInherited, ours + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto child = spawn("/bin/readlink", {"/proc/self/fd/0"}, c.input);
    ASSERT_TRUE(child.ok()) << child.error();
    Output out;
    char buffer[4096];
    ssize_t count;
    // Draining to end of file comes before `wait`, so the program cannot be stuck on a full pipe
    // while we wait for it.
    while ((count = ::read(child->standard_output().get(), buffer, sizeof buffer)) > 0) {
      out.standard_output.append(buffer, static_cast<std::size_t>(count));
    }
    EXPECT_EQ(child->wait().describe(), "exit status: 0");
    EXPECT_EQ(out.standard_output, c.expected);
  }
}

TEST(ChildTest, PollsKillsAndReapsTheProgram) {
  auto child = spawn("/bin/sleep", {"60"});
  ASSERT_TRUE(child.ok()) << child.error();
  // Two layers: the Result fails when the query fails, the optional inside is empty while the
  // program runs.
  auto running = child->try_wait();
  ASSERT_TRUE(running.ok()) << running.error();
  EXPECT_FALSE(running->has_value());
  EXPECT_TRUE(child->exit_notifier().valid());

  child->kill();
  EXPECT_EQ(child->wait().describe(), "signal: 9 (SIGKILL)");
  // `wait` has reaped the process and the kernel has no status left to give, so this answer has to
  // come from the one the Child kept.
  auto ended = child->try_wait();
  ASSERT_TRUE(ended.ok()) << ended.error();
  ASSERT_TRUE(ended->has_value());
  EXPECT_EQ((*ended)->describe(), "signal: 9 (SIGKILL)");
  child->kill();  // after reaping: nothing to signal
}

TEST(ChildTest, DestroyingAnUnreapedChildKillsAndReapsIt) {
  pid_t pid = -1;
  {
    auto child = spawn("/bin/sleep", {"60"});
    ASSERT_TRUE(child.ok()) << child.error();
    pid = child->pid();
    // Ownership passes to `moved`, and both objects are destroyed at the closing brace; the
    // emptied one must leave the process alone.
    Child moved = std::move(child).value();
    EXPECT_EQ(moved.pid(), pid);
  }
  // Reaped, not merely killed: the pid no longer names even a zombie of ours.
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace quillmar::process
