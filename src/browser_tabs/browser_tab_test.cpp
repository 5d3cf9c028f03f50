#include "browser_tabs/browser_tab.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "browser_tabs/browser_error.h"
#include "browser_tabs/browsers.h"
#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/tab_script.h"

namespace quillmar::browser_tabs {
namespace {

constexpr char kTab[] =
    R"({"id":"com.google.Chrome:0:1","browserId":"com.google.Chrome","title":"T",)"
    R"("url":"https://a.test/","windowIndex":1)";

TEST(TabResultTest, ReadsTheScriptsOutputStrictly) {
  struct Case {
    const char* description;
    std::string text;
    bool ok;
  };
  const std::string tab = kTab;
  const Case cases[] = {
      {"a result followed by a line feed",
       R"({"tabs":[)" + tab +
           R"(}],"running":true,"skipped":2})"
           "\n",
       true},
      {"favicon null and other keys",
       R"({"tabs":[)" + tab + R"(,"favicon":null,"x":1}],"running":true,"skipped":0,"y":[]})",
       true},
      {"not running", R"({"tabs":[],"running":false,"skipped":0})", true},
      {"skipped missing", R"({"tabs":[],"running":true})", false},
      {"windowIndex missing",
       R"({"tabs":[{"id":"a","browserId":"b","title":"c","url":"d"}],"running":true,"skipped":0})",
       false},
      {"a key twice in the result", R"({"tabs":[],"running":true,"skipped":0,"skipped":1})", false},
      {"a key twice in a tab",
       R"({"tabs":[)" + tab + R"(,"url":"https://b.test/"}],"running":true,"skipped":0})", false},
      {"the same key in two objects",
       R"({"tabs":[)" + tab + "}," + tab + R"(}],"running":true,"skipped":0})", true},
      {"skipped negative", R"({"tabs":[],"running":true,"skipped":-1})", false},
      {"skipped beyond 32 bits", R"({"tabs":[],"running":true,"skipped":4294967296})", false},
      {"skipped a fraction", R"({"tabs":[],"running":true,"skipped":1.0})", false},
      {"running a string", R"({"tabs":[],"running":"yes","skipped":0})", false},
      {"favicon a number", R"({"tabs":[)" + tab + R"(,"favicon":1}],"running":true,"skipped":0})",
       false},
      {"a tab not an object", R"({"tabs":[1],"running":true,"skipped":0})", false},
      {"text after the result", R"({"tabs":[],"running":true,"skipped":0} x)", false},
      {"garbage", "Error: boom", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(read_tab_result(c.text).ok(), c.ok);
  }
}

TEST(TabResultTest, WritesKeysInTheirOrderAndReadsThemBack) {
  BrowserTab tab{"com.apple.Safari:0:0", "com.apple.Safari", "T", "https://a.test/", 1, "data:x"};
  const TabResult result{
      {tab, BrowserTab{"i", "b", "t", "https://b.test/", 2, std::nullopt}}, true, 3};
  const std::string written = write_json(result);
  EXPECT_EQ(written,
            R"({"tabs":[{"id":"com.apple.Safari:0:0","browserId":"com.apple.Safari","title":"T",)"
            R"("url":"https://a.test/","windowIndex":1,"favicon":"data:x"},{"id":"i",)"
            R"("browserId":"b","title":"t","url":"https://b.test/","windowIndex":2}],)"
            R"("running":true,"skipped":3})");
  const auto read = read_tab_result(written);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, result);
}

TEST(TabRulesTest, FiltersToPlainWebAddresses) {
  struct Case {
    const char* url;
    bool kept;
  };
  const Case cases[] = {
      {"https://example.org/a?b#c", true},
      {"http://127.0.0.1:8080/", true},
      {"HTTPS://EXAMPLE.org/", true},
      {"about:blank", false},
      {"file:///home/me/a.html", false},
      {"https://user:secret@example.org/", false},
      {"https://user@example.org/", false},
      {"https://:secret@example.org/", false},
      {"https://", false},
      {"ftp://example.org/", false},
      {"chrome://settings", false},
      {"javascript:alert(1)", false},
      {"example.org", false},
      {"", false},
      // Near the quick check for ordinary addresses: each of these goes through the full parse.
      {"https://example.org", true},
      {"http://a-b.example.org/x y", true},
      {"https://example.org\\path?q=\"1\"#f", true},
      {"https://Example.org./", true},
      {"https://a..b/", true},
      {"https://ex%41mple.org/", true},
      {"https://1.2.3.4/", true},
      {"https://example.0x1f/", false},
      {"https://example.09/", false},
      {"https://256.1.1.1/", false},
      {"https://xn--a.org/", false},
      {"https://exa mple.org/", false},
      {"https://example.org:99999/", false},
      {"https://example.org@evil.test/", false},
      {"http:///example.org/", true},
      {"https://%/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    TabResult result{{BrowserTab{"x:0:0", "x", "t", c.url, 1, std::nullopt},
                      BrowserTab{"x:0:1", "x", "u", "https://kept.test/", 1, std::nullopt}},
                     true,
                     5};
    const TabResult filtered = filter_tabs(result);
    EXPECT_EQ(filtered.tabs.size(), c.kept ? 2u : 1u);
    EXPECT_EQ(filtered.tabs.back().url, "https://kept.test/");
    EXPECT_EQ(filtered.skipped, c.kept ? 5u : 6u);
    EXPECT_TRUE(filtered.running);
  }
}

TEST(TabRulesTest, KnowsExactlyTheSupportedBrowsers) {
  for (const char* id : {"com.apple.Safari", "org.mozilla.firefox", "com.google.Chrome",
                         "com.microsoft.edgemac", "com.brave.Browser", "org.chromium.Chromium",
                         "com.vivaldi.Vivaldi", "com.operasoftware.Opera"}) {
    EXPECT_TRUE(supported(id)) << id;
  }
  for (const char* id : {"com.apple.safari", "com.apple.Safari ", " org.mozilla.firefox", "",
                         "com.google.Chrome.canary", "org.mozilla"}) {
    EXPECT_FALSE(supported(id)) << id;
  }
}

TEST(TabRulesTest, TurnsTheHostsErrorOutputIntoAMessage) {
  const std::string prefix =
      "Could not read browser tabs. Allow Quillmar under System Settings \u2192 Privacy & "
      "Security \u2192 Automation if requested. ";
  const std::string not_found =
      "This browser could not be found. Install or open it, then try reading tabs again.";
  struct Case {
    const char* error_output;
    std::string message;
  };
  const Case cases[] = {
      {"execution error: Error: Application can't be found. (-2700)\n", not_found},
      {"Application can't be found", not_found},
      {"application can't be found", prefix + "application can't be found"},
      {"\n  Error: A browser tab could not be read. Refresh and try again. gone\u3000\n",
       prefix + "Error: A browser tab could not be read. Refresh and try again. gone"},
      {"", prefix},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error_output);
    EXPECT_EQ(browser_error(c.error_output), c.message);
  }
}

TEST(TabRulesTest, KeepsTheScriptToTheByte) {
  // The tab host runs only this exact text; testdata/tab_script.js is the published script.
  std::ifstream file(QUILLMAR_SOURCE_DIR "/src/browser_tabs/testdata/tab_script.js",
                     std::ios::binary);
  ASSERT_TRUE(file);
  const std::string published((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  EXPECT_EQ(kTabScript, published);
}

}  // namespace
}  // namespace quillmar::browser_tabs
