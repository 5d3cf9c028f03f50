/*
 * Runs the import command end to end against shell scripts that take the tab host's place. A test
 * writes its script with host(), sends it through import_browser_tabs on a real runtime and
 * compares the reply's text. Each script records its arguments before its body runs, so the
 * arguments file also shows whether a host was started at all. The last test waits out the default
 * time limit and therefore takes more than 25 seconds.
 */
#include "browser_tabs/import_tabs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <iterator>

#include "browser_tabs/import_browser_tabs.h"
#include "browser_tabs/tab_script.h"
#include "browser_tabs/testing/session_files.h"

namespace quillmar::browser_tabs {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

constexpr char kResult[] =
    R"({"tabs":[{"id":"com.google.Chrome:0:0","browserId":"com.google.Chrome","title":"A",)"
    R"("url":"https://a.test/","windowIndex":1},{"id":"com.google.Chrome:0:1",)"
    R"("browserId":"com.google.Chrome","title":"F","url":"https://u:p@b.test/","windowIndex":1}],)"
    R"("running":true,"skipped":1})";
// The tab with a user name and password in its address is dropped and counted, so the host's
// skipped of 1 becomes 2.
constexpr char kFiltered[] =
    R"({"tabs":[{"id":"com.google.Chrome:0:0","browserId":"com.google.Chrome","title":"A",)"
    R"("url":"https://a.test/","windowIndex":1}],"running":true,"skipped":2})";
// The host's error text follows this prefix; with empty error output the prefix stands alone,
// trailing space included.
const std::string kAutomation =
    "Could not read browser tabs. Allow Quillmar under System Settings \u2192 Privacy & Security "
    "\u2192 Automation if requested. ";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ImportTabsTest : public ::testing::Test {
 protected:
  // A stand-in tab host: a shell script that first records its arguments.
  TabHost host(const std::string& body) {
    // Numbered, so that a test that makes several hosts gets a new file for each.
    const fs::path program = folder_.path() / ("host" + std::to_string(hosts_++));
    // The shell's printf repeats its format for each argument, ending each with a NUL, so a script
    // argument with line feeds stays whole. The temporary stream closes at the end of the
    // statement, before the file is run.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << arguments_file().string()
                           << "'\n"
                           << body << "\n";
    fs::permissions(program, fs::perms::owner_all);
    return TabHost{program.string()};
  }
  fs::path arguments_file() const { return folder_.path() / "arguments"; }

  // Gives the JSON or the error message as one string, so both outcomes are compared alike.
  std::string import(const std::string& browser_id, const TabHost& tab_host) {
    auto reply = import_browser_tabs({browser_id}, runtime_, tab_host);
    return reply.ok() ? reply->text() : reply.error();
  }

  // Declared before the runtime, so it is destroyed after it.
  TemporaryFolder folder_;
  int hosts_ = 0;
  runtime::Runtime runtime_{2, 2};
};

// The exit status is judged before the output: a host that prints a good result but exits with 1
// still gives the error, and so does one ended by a signal.
TEST_F(ImportTabsTest, TurnsEachWayTheHostEndsIntoItsAnswer) {
  struct Case {
    const char* description;
    std::string body;
    std::string answer;
  };
  // The expected texts also pin the clean-up of error output: surrounding white space is trimmed,
  // and the lone byte 0xE9 (octal 351) becomes U+FFFD.
  const Case cases[] = {
      {"a result, filtered", std::string("printf '%s' '") + kResult + "'", kFiltered},
      {"a result and a line feed", std::string("printf '%s\\n' '") + kResult + "'", kFiltered},
      {"garbage", "echo 'Result: 3 tabs'", "The browser returned an unsupported tab response"},
      {"a result without skipped", R"(echo '{"tabs":[],"running":true}')",
       "The browser returned an unsupported tab response"},
      {"nothing at all", "true", "The browser returned an unsupported tab response"},
      {"the browser is missing",
       "echo 'execution error: Error: Application can'\\''t be found. (-2700)' >&2; exit 1",
       "This browser could not be found. Install or open it, then try reading tabs again."},
      {"another failure", "printf '\\n Error: A browser tab could not be read. x\\n' >&2; exit 3",
       kAutomation + "Error: A browser tab could not be read. x"},
      {"a failure in invalid UTF-8", "printf 'caf\\351' >&2; exit 1", kAutomation + "caf\uFFFD"},
      {"a failure that writes a result", std::string("printf '%s' '") + kResult + "'; exit 1",
       kAutomation},
      {"ended by a signal", "kill -9 $$", kAutomation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(import("com.google.Chrome", host(c.body)), c.answer);
  }
}

TEST_F(ImportTabsTest, PassesOnlyTheScriptAndTheBrowser) {
  EXPECT_EQ(import("com.brave.Browser", host(R"(echo '{"tabs":[],"running":false,"skipped":0}')")),
            R"({"tabs":[],"running":false,"skipped":0})");
  // The length is given because the literal holds NULs: 2 + 1 + 10 + 1 + 2 + 1 = 17. Without it
  // the string would end after "-l".
  EXPECT_EQ(read_file(arguments_file()), std::string("-l\0JavaScript\0-e\0", 17) +
                                             std::string(kTabScript) + '\0' + "com.brave.Browser" +
                                             '\0');
}

TEST_F(ImportTabsTest, RefusesUnsupportedBrowsersWithoutStartingTheHost) {
  const std::string refused =
      "This browser does not expose a supported tab interface. Supported: Safari, Firefox, Chrome, "
      "Edge, Brave, Chromium, Vivaldi and Opera.";
  const TabHost tab_host = host("true");
  // Identifiers must match exactly: a different case or a trailing space is refused, as is an
  // empty one.
  for (const char* id : {"com.apple.safari", "com.apple.Safari ", "com.example.Browser", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(import(id, tab_host), refused);
  }
  EXPECT_FALSE(fs::exists(arguments_file()));
}

TEST_F(ImportTabsTest, ReportsAHostThatCannotStart) {
  EXPECT_EQ(import("com.google.Chrome", TabHost{(folder_.path() / "missing").string()}),
            "No such file or directory");
}

TEST_F(ImportTabsTest, ReadsFirefoxFromItsSessionInstead) {
  TabHost tab_host = host("exit 1");
  // No process has this name, so the answer does not depend on whether Firefox runs on the test
  // machine.
  tab_host.firefox = {"/usr/bin/pgrep", "qm-no-such-process"};
  EXPECT_EQ(import("org.mozilla.firefox", tab_host), R"({"tabs":[],"running":false,"skipped":0})");
  EXPECT_FALSE(fs::exists(arguments_file()));
}

// Both pipes carry megabytes at once: neither may fill up and stall the host.
TEST_F(ImportTabsTest, DrainsBothPipesTogether) {
  // The error output comes first and far exceeds a pipe's buffer, so a reader that waited for the
  // standard output's end first would block the host forever.
  const std::string body =
      "head -c 3000000 /dev/zero | tr '\\0' e >&2\n"
      "printf '{\"tabs\":[{\"id\":\"c:0:0\",\"browserId\":\"c\",\"title\":\"'\n"
      "head -c 3000000 /dev/zero | tr '\\0' t\n"
      "printf '\",\"url\":\"https://a.test/\",\"windowIndex\":1}],\"running\":true,\"skipped\":0}'";
  const std::string answer = import("com.google.Chrome", host(body));
  EXPECT_EQ(answer,
            R"({"tabs":[{"id":"c:0:0","browserId":"c","title":")" + std::string(3000000, 't') +
                R"(","url":"https://a.test/","windowIndex":1}],"running":true,"skipped":0})")
      << answer.substr(0, 200);
}

// The host is killed once it has run for more than 25 seconds; other work goes on meanwhile.
TEST_F(ImportTabsTest, KillsAHostThatRunsTooLong) {
  const fs::path pid_file = folder_.path() / "pid";
  // exec puts sleep in the shell's place under the recorded pid, so the kill reaches the process
  // that holds the pipes.
  const TabHost tab_host =
      host("echo $$ > '" + pid_file.string() + "'; echo partial; exec sleep 120");
  const auto started = std::chrono::steady_clock::now();
  auto answer =
      std::async(std::launch::async, [&] { return import("com.google.Chrome", tab_host); });

  // The shell creates the file before echo fills it, so existence alone is not enough.
  while (!fs::exists(pid_file) || read_file(pid_file).empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  auto other = runtime_.blocking([] { return 42; });
  ASSERT_TRUE(other.ok());
  // A wait of zero only polls: the import must still be pending after the other work is done.
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

  EXPECT_EQ(answer.get(),
            "Browser access timed out. Check System Settings \u2192 Privacy & Security \u2192 "
            "Automation for Quillmar, then retry.");
  EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25));
  const pid_t pid = std::stoi(read_file(pid_file));
  // Signal 0 only tests for the pid; an unreaped zombie would still make this return 0.
  EXPECT_EQ(::kill(pid, 0), -1);  // killed and reaped
}

}  // namespace
}  // namespace quillmar::browser_tabs
