/*
 * Checks run_host from outside: it gets a made-up home folder and a made-up answer to whether a
 * browser runs, and its exit code and output texts are compared. A test writes profile files below
 * home_, with session files built by SnssWriter and databases by SQL, and then calls run(), so the
 * files must be in place before that call. TabHostTest calls the host in the test's own process.
 * TabHostCopiesTest builds on it and forks a child, so that the host can block or be killed while
 * the test watches its temporary folder.
 */
#include "tools/tab_host/tab_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "browser_tabs/browser_tab.h"
#include "browser_tabs/tab_script.h"
#include "tools/tab_host/snss_writer_for_test.h"

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;
using browser_tabs::kTabScript;
using testing::SnssWriter;

constexpr char kChromium[] = "org.chromium.Chromium";
// Compared as a whole, so the final newline is part of the expected text.
constexpr char kNotFound[] = "execution error: Error: Application can't be found. (-2700)\n";

// The stream is a temporary that closes at the end of its statement, so the bytes are on file
// before the host runs. Binary mode keeps session bytes unchanged.
void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Returns void because ASSERT_* leaves the function with a plain return. A failure here ends
// run_sql and fails the test, but the calling test goes on.
void run_sql(const fs::path& database, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives each test its own home folder, removed with everything in it afterwards, so no test sees
// another's profiles.
class TabHostTest : public ::testing::Test {
 protected:
  TabHostTest() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a string it can write to,
    // and the returned name is copied into home_.
    std::string pattern = (fs::temp_directory_path() / "quillmar-host-test-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
  }
  // remove_all deletes symbolic links themselves and does not follow them, which matters for the
  // test that links to /dev/zero.
  ~TabHostTest() override { fs::remove_all(home_); }

  // Passes the arguments the host accepts, with PATH empty, so that only the browser id, the
  // running answer and the files below home_ differ between tests.
  HostOutcome run(const std::string& browser, bool running = true) {
    const HostSystem system{home_, "", [running](const ChromiumBrowser&) { return running; }};
    return run_host({"-l", "JavaScript", "-e", std::string(kTabScript), browser}, system);
  }

  fs::path home_;
};

TEST_F(TabHostTest, RunsOnlyTheBuiltInScript) {
  const HostSystem system{home_, "", [](const ChromiumBrowser&) { return true; }};
  const std::string script(kTabScript);
  struct Case {
    const char* description;
    std::vector<std::string> arguments;
  };
  // Each case departs from the accepted argument list in one point only, so a refusal can be put
  // down to that point. The added space shows that the script must match to the byte, not just in
  // meaning.
  const Case cases[] = {
      {"another script", {"-l", "JavaScript", "-e", "Application('Finder').delete()", kChromium}},
      {"the script with one more byte", {"-l", "JavaScript", "-e", script + " ", kChromium}},
      {"another language", {"-l", "AppleScript", "-e", script, kChromium}},
      {"no browser", {"-l", "JavaScript", "-e", script}},
      {"one argument too many", {"-l", "JavaScript", "-e", script, kChromium, "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const HostOutcome outcome = run_host(c.arguments, system);
    // Only failure, silence on standard output and some message are required; the exact code and
    // wording stay free.
    EXPECT_NE(outcome.exit_code, 0);
    EXPECT_EQ(outcome.standard_output, "");
    EXPECT_NE(outcome.standard_error, "");
  }
}

TEST_F(TabHostTest, CannotFindBrowsersThatAreNotHere) {
  // run() answers that the browser is running, so the failure comes from the id and not from the
  // running check.
  for (const char* browser : {"com.apple.Safari", "com.vivaldi.Vivaldi", "com.example.Nothing"}) {
    SCOPED_TRACE(browser);
    const HostOutcome outcome = run(browser);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.standard_error, kNotFound);
  }
}

TEST_F(TabHostTest, AnswersNotRunningWithoutReading) {
  // The content is no session at all. If the host opened the file before asking whether the
  // browser runs, the clean reply expected below would be at risk.
  write_file(home_ / ".config/chromium/Default/Sessions/Session_1", "damaged");
  const HostOutcome outcome = run(kChromium, /*running=*/false);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, "{\"tabs\":[],\"running\":false,\"skipped\":0}\n");
}

TEST_F(TabHostTest, ReadsTheNewestSessionOfTheLastUsedProfile) {
  // This is the Flatpak data folder, while other tests use .config/chromium for the same browser
  // id; the host has to find either.
  const fs::path data = home_ / ".var/app/org.chromium.Chromium/config/chromium";
  write_file(data / "Local State", R"({"profile":{"last_used":"Profile 1"}})");
  // Default holds the highest session number of all, so a host that ignored last_used or searched
  // all profiles for the newest file would answer other.test.
  write_file(data / "Default/Sessions/Session_99999999999999999",
             SnssWriter().tab_window(1, 1).navigation(1, 0, "https://other.test/", u"").bytes());
  const fs::path profile = data / "Profile 1";
  write_file(profile / "Sessions/Session_13350000000000001",
             SnssWriter().tab_window(1, 1).navigation(1, 0, "https://old.test/", u"").bytes());
  // Ends in 9 where the right session ends in 2: choosing by number without looking at the
  // Session_ prefix would answer closed.test.
  write_file(profile / "Sessions/Tabs_13350000000000009",
             SnssWriter().tab_window(1, 1).navigation(1, 0, "https://closed.test/", u"").bytes());
  // Window 1 holds tabs 1, 2 and 3 at positions 0, 1 and 2, and window 4 holds tab 4. The new-tab
  // page is skipped but keeps its position, so the ids end in 0:0, 0:2 and 1:0. Window numbers 1
  // and 4 become 0 and 1 in the ids, and 1 and 2 in windowIndex.
  write_file(profile / "Sessions/Session_13350000000000002",
             SnssWriter()
                 .tab_window(1, 1)
                 .navigation(1, 0, "https://a.test/", u"")
                 .tab_window(1, 2)
                 .tab_index(2, 1)
                 .navigation(2, 0, "chrome://newtab/", u"New Tab")
                 .tab_window(1, 3)
                 .tab_index(3, 2)
                 .navigation(3, 0, "HTTP://B.test/\"q\"", u"Written")
                 .tab_window(4, 4)
                 .navigation(4, 0, "https://c.test/", u"")
                 .bytes());
  // Three title cases: a.test has none in the session and takes the one from History, B.test keeps
  // its own "Written" over "Not used", and c.test has neither and falls back to its address.
  run_sql(profile / "History",
          "CREATE TABLE urls(id INTEGER PRIMARY KEY, url TEXT, title TEXT);"
          "INSERT INTO urls(url, title) VALUES ('https://a.test/', 'From history'),"
          "('HTTP://B.test/\"q\"', 'Not used');");
  // The icon is found in two steps, from the page address to icon_id 7 and from there to the
  // favicons row. The other pages have no mapping, so their tabs carry no favicon member.
  run_sql(profile / "Favicons",
          "CREATE TABLE favicons(id INTEGER PRIMARY KEY, url TEXT);"
          "CREATE TABLE icon_mapping(id INTEGER PRIMARY KEY, page_url TEXT, icon_id INTEGER);"
          "INSERT INTO favicons VALUES (7, 'https://a.test/favicon.ico');"
          "INSERT INTO icon_mapping(page_url, icon_id) VALUES ('https://a.test/', 7);");

  const HostOutcome outcome = run(kChromium);
  ASSERT_EQ(outcome.exit_code, 0) << outcome.standard_error;
  EXPECT_EQ(
      outcome.standard_output,
      R"({"tabs":[{"id":"org.chromium.Chromium:0:0","browserId":"org.chromium.Chromium",)"
      R"("title":"From history","url":"https://a.test/","windowIndex":1,)"
      R"("favicon":"https://a.test/favicon.ico"},{"id":"org.chromium.Chromium:0:2",)"
      R"("browserId":"org.chromium.Chromium","title":"Written","url":"HTTP://B.test/\"q\"",)"
      R"("windowIndex":1},{"id":"org.chromium.Chromium:1:0","browserId":"org.chromium.Chromium",)"
      R"("title":"https://c.test/","url":"https://c.test/","windowIndex":2}],)"
      R"("running":true,"skipped":1})"
      "\n");
  // The exact text is not enough: the reader that consumes the reply must accept it too.
  const auto parsed = browser_tabs::read_tab_result(outcome.standard_output);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed->tabs.size(), 3u);
}

TEST_F(TabHostTest, KeepsLastUsedInsideTheUserDataFolder) {
  const fs::path data = home_ / ".config/chromium";
  // Joined to .config/chromium, this value leads to .config/elsewhere, where a perfectly readable
  // session waits. Following it would therefore succeed and show up in the output instead of
  // failing unnoticed.
  write_file(data / "Local State", R"({"profile":{"last_used":"../elsewhere"}})");
  write_file(
      home_ / ".config/elsewhere/Sessions/Session_1",
      SnssWriter().tab_window(1, 1).navigation(1, 0, "https://elsewhere.test/", u"").bytes());
  write_file(data / "Default/Sessions/Session_1",
             SnssWriter().tab_window(1, 1).navigation(1, 0, "https://default.test/", u"").bytes());
  const HostOutcome outcome = run(kChromium);
  // Both checks are needed: the second alone would also pass on an empty or failed reply.
  EXPECT_NE(outcome.standard_output.find("https://default.test/"), std::string::npos);
  EXPECT_EQ(outcome.standard_output.find("elsewhere"), std::string::npos);
}

TEST_F(TabHostTest, ReadsWhatIsWholeOfADamagedSession) {
  const fs::path sessions = home_ / ".config/chromium/Default/Sessions";
  const std::string whole = SnssWriter()
                                .tab_window(1, 1)
                                .navigation(1, 0, "https://a.test/", u"A")
                                .tab_window(1, 2)
                                .tab_index(2, 1)
                                .navigation(2, 0, "https://b.test/", u"B")
                                .bytes();
  // The missing 7 bytes belong to the end of tab 2's navigation, which was written last. Tab 2 is
  // left without an address and drops out, while tab 1, written before it, survives.
  write_file(sessions / "Session_5", whole.substr(0, whole.size() - 7));
  const HostOutcome outcome = run(kChromium);
  ASSERT_EQ(outcome.exit_code, 0);
  const auto parsed = browser_tabs::read_tab_result(outcome.standard_output);
  ASSERT_TRUE(parsed.ok());
  // Stops the test here if the count is wrong, because tabs[0] is read next.
  ASSERT_EQ(parsed->tabs.size(), 1u);
  EXPECT_EQ(parsed->tabs[0].url, "https://a.test/");
}

TEST_F(TabHostTest, RunningWithoutASessionGivesNoTabs) {
  // The data folder exists but has no profile, which counts as a browser without tabs and not as
  // one that cannot be found.
  fs::create_directories(home_ / ".config/chromium");
  const HostOutcome outcome = run(kChromium);
  EXPECT_EQ(outcome.standard_output, "{\"tabs\":[],\"running\":true,\"skipped\":0}\n");
}

TEST_F(TabHostTest, ReportsAnEncryptedSessionAsTheScriptWould) {
  // Built with 2 and no tabs, this is a file the host reports as encrypted. It must fail with that
  // reason and not pass as an empty session.
  write_file(home_ / ".config/chromium/Default/Sessions/Session_5", SnssWriter(2).bytes());
  const HostOutcome outcome = run(kChromium);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.standard_error,
            "execution error: Error: A browser tab could not be read. Refresh and try again. The "
            "session file is encrypted.\n");
}

// The host runs in a child process of the test, with its temporary folder inside the test's own
// folder. History is a named pipe: copying it blocks until the test lets go, so the host can be
// killed exactly while its copy exists, and a host that copies History needlessly never ends.
class TabHostCopiesTest : public TabHostTest {
 protected:
  TabHostCopiesTest() {
    fs::create_directories(temp_);
    const fs::path profile = home_ / ".config/chromium/Default";
    fs::create_directories(profile);
    run_sql(profile / "Favicons",
            "CREATE TABLE favicons(id INTEGER PRIMARY KEY, url TEXT);"
            "CREATE TABLE icon_mapping(id INTEGER PRIMARY KEY, page_url TEXT, icon_id INTEGER);");
    // EXPECT is used because ASSERT returns a value-like statement that a constructor does not
    // allow.
    EXPECT_EQ(::mkfifo((profile / "History").c_str(), 0600), 0);
  }

  void write_session(const std::u16string& title) {
    write_file(home_ / ".config/chromium/Default/Sessions/Session_1",
               SnssWriter().tab_window(1, 1).navigation(1, 0, "https://a.test/", title).bytes());
  }

  // Returns the child's process id, or -1 if fork failed, which callers check before waiting or
  // killing. The environment changes stay in the child. It leaves through _exit, so the fixture's
  // destructor does not run there and delete home_ while the parent still uses it.
  pid_t start_host() {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("TMPDIR", temp_.c_str(), 1);
      ::unsetenv("XDG_RUNTIME_DIR");
      const HostOutcome outcome = run(kChromium);
      ::_exit(outcome.exit_code == 0 ? 0 : 2);
    }
    return child;
  }

  bool temp_is_empty() { return fs::is_empty(temp_); }

  // Waits for a condition, at most ten seconds.
  template <typename Condition>
  static bool eventually(Condition condition) {
    // The condition is tried before the clock is looked at, so one that already holds returns at
    // once. The steady clock keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Initialized after the base constructor has set home_, so the path lies in the test's folder
  // and is removed with it.
  fs::path temp_ = home_ / "tmp";
};

TEST_F(TabHostCopiesTest, AKilledHostLeavesNoCopyBehind) {
  write_session(u"");  // the title must come from History
  const pid_t host = start_host();
  ASSERT_GT(host, 0);
  // A file in temp_ is the sign that the host has begun its copy and now hangs on the pipe.
  ASSERT_TRUE(eventually([&] { return !temp_is_empty(); })) << "the host made no copy";
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(host, &status, 0), host);
  // Had the host ended by itself before the signal, the status would show an exit instead, and the
  // test would prove nothing about a killed host.
  EXPECT_TRUE(WIFSIGNALED(status));
  // SIGKILL cannot be caught, so no cleanup code of the killed process runs. Removal has to come
  // from elsewhere and may take a moment, hence the wait.
  EXPECT_TRUE(eventually([&] { return temp_is_empty(); }))
      << "left behind: " << fs::directory_iterator(temp_)->path();
}

TEST_F(TabHostCopiesTest, CopiesHistoryOnlyForAMissingTitle) {
  write_session(u"Known");
  const pid_t host = start_host();
  ASSERT_GT(host, 0);
  int status = -1;
  // With WNOHANG waitpid answers 0 while the child still runs and its id once it has ended, which
  // also reaps it.
  const bool ended = eventually([&] { return ::waitpid(host, &status, WNOHANG) == host; });
  // A host stuck on the pipe would outlive the test, so it is killed and reaped before the
  // assertion below can leave the function.
  if (!ended) {
    ::kill(host, SIGKILL);
    ::waitpid(host, nullptr, 0);
  }
  ASSERT_TRUE(ended) << "the host waited for History although no title was missing";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(eventually([&] { return temp_is_empty(); }));
}

TEST_F(TabHostTest, ReadsOnlyRegularFilesOfBoundedSize) {
  const fs::path data = home_ / ".config/chromium";
  // A Local State that never ends: passed over, the Default profile is read.
  fs::create_directories(data);
  fs::create_symlink("/dev/zero", data / "Local State");
  write_file(data / "Default/Sessions/Session_1",
             SnssWriter().tab_window(1, 1).navigation(1, 0, "https://a.test/", u"").bytes());
  HostOutcome outcome = run(kChromium);
  ASSERT_EQ(outcome.exit_code, 0) << outcome.standard_error;
  EXPECT_NE(outcome.standard_output.find("https://a.test/"), std::string::npos);

  // A session that is a link to a device is not read.
  fs::create_symlink("/dev/zero", data / "Default/Sessions/Session_2");
  // Session_2 is newer and is therefore chosen. The host reports that it cannot read it and does
  // not fall back to the older Session_1.
  outcome = run(kChromium);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.standard_error,
            "execution error: Error: A browser tab could not be read. Refresh and try again. The "
            "session file could not be read.\n");
}

TEST_F(TabHostTest, RefusesMoreTabsThanAnImportTakesWithAMessageThatSaysSo) {
  SnssWriter many;
  // One tab more than the 100,000 that the message names, so the test sits right on the limit.
  for (std::int32_t tab = 1; tab <= 100'001; ++tab) {
    many.tab_window(1, tab).navigation(tab, 0, "https://a.test/", u"");
  }
  write_file(home_ / ".config/chromium/Default/Sessions/Session_1", many.bytes());
  const HostOutcome outcome = run(kChromium);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.standard_output, "");
  EXPECT_EQ(outcome.standard_error,
            "execution error: Error: The browser's session has more than 100,000 tabs, more than "
            "Quillmar can import at once.\n");
}

TEST_F(TabHostTest, RefusesAReplyOver32MiB) {
  // 600 tabs with addresses of 60,000 bytes: about 36 MB of reply.
  SnssWriter large;
  // An address is 15 + 60,000 bytes, so 600 of them take 36,009,000 bytes, above the 33,554,432 of
  // 32 MiB. The tab count stays far below its own limit, which keeps that refusal out of play.
  const std::string address = "https://a.test/" + std::string(60'000, 'x');
  for (std::int32_t tab = 1; tab <= 600; ++tab) {
    large.tab_window(1, tab).navigation(tab, 0, address, u"");
  }
  write_file(home_ / ".config/chromium/Default/Sessions/Session_1", large.bytes());
  const HostOutcome outcome = run(kChromium);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.standard_output, "");
  EXPECT_EQ(outcome.standard_error,
            "execution error: Error: The browser's open tabs hold more than 32 MiB of addresses, "
            "titles and icons, more than Quillmar can import at once.\n");
}

}  // namespace
}  // namespace quillmar::tab_host
