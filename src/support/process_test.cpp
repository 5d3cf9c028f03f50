#include "support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "support/testing/temp_folder.h"

namespace quillmar::process {
namespace {

Output run_ok(const std::string& program, const std::vector<std::string>& arguments) {
  auto result = run(program, arguments);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.ok() ? std::move(result).value() : Output{};
}

Output shell(const std::string& script) { return run_ok("/bin/sh", {"-c", script}); }

TEST(ProcessTest, ReportsHowTheProgramEnded) {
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
  const auto out = run_ok("/usr/bin/printf", {"%s|", "a b", "$HOME", "", ";rm -rf x", "*", "-a"});
  EXPECT_EQ(out.standard_output, "a b|$HOME||;rm -rf x|*|-a|");
}

TEST(ProcessTest, FailsWithTheSystemsDescriptionWhenItCannotStart) {
  testing::TempFolder folder;
  const auto not_executable = (folder / "script").string();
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
  const auto out = shell("(sleep 5; echo late) & echo early");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(out.standard_output, "early\n");
}

TEST(ProcessTest, CapturesMoreThanAPipeHoldsOnBothStreams) {
  const auto out = shell("head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; exit 0");
  EXPECT_EQ(out.standard_output.size(), 300000u);
  EXPECT_EQ(out.standard_error.size(), 200000u);
}

TEST(ProcessTest, LeaksNoOtherDescriptorToTheProgram) {
  const int inheritable = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(inheritable, 3);
  const auto out = shell("test -e /proc/self/fd/" + std::to_string(inheritable));
  ::close(inheritable);
  EXPECT_EQ(out.status.describe(), "exit status: 1");
}

}  // namespace
}  // namespace quillmar::process
