#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser_tabs/firefox_tabs.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_walk.h"
#include "browser_tabs/testing/session_files.h"

namespace quillmar::browser_tabs {
namespace {

using testing::literal_block;
using testing::moz_lz4;
using testing::session_file;
using testing::TemporaryFolder;

constexpr char kUnsupported[] = "Firefox returned an unsupported session file.";
constexpr char kUpdating[] = "Firefox is updating its session. Wait a moment and refresh tabs.";
constexpr char kUnreadable[] = "Firefox returned an unreadable session.";

Result<TabResult> read_bytes(const std::string& bytes) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "recovery.jsonlz4";
  testing::write_file(file, bytes);
  return firefox_tabs::read_session(file);
}

BrowserTab firefox_tab(int window, int position, std::string title, std::string url) {
  BrowserTab tab;
  tab.id = "org.mozilla.firefox:" + std::to_string(window) + ":" + std::to_string(position);
  tab.browser_id = "org.mozilla.firefox";
  tab.title = std::move(title);
  tab.url = std::move(url);
  tab.window_index = static_cast<std::uint32_t>(window + 1);
  return tab;
}

// A session file holding `document` as one run of literals.
std::string literal_file(std::string_view document) {
  return moz_lz4(literal_block(document), static_cast<std::uint32_t>(document.size()));
}

// A literal-only session file of exactly `size` bytes whose document is `{}` and spaces.
std::string file_of_size(std::size_t size) {
  // A run of n literals takes a token, (n - 15) / 255 + 1 length bytes from 15 on, and n bytes.
  auto block_size = [](std::size_t n) { return 1 + (n < 15 ? 0 : (n - 15) / 255 + 1) + n; };
  std::size_t length = size - 12;
  while (12 + block_size(length) > size) --length;
  std::string document = "{}" + std::string(length - 2, ' ');
  std::string file = moz_lz4(literal_block(document), static_cast<std::uint32_t>(document.size()));
  EXPECT_EQ(file.size(), size);
  return file;
}

TEST(FirefoxSessionTest, AppliesTheContainersLimitsAndChecks) {
  const std::string small = literal_block("{}");
  std::string wrong_seventh = moz_lz4(small, 2);
  wrong_seventh[6] = '1';
  std::string wrong_eighth = moz_lz4(small, 2);
  wrong_eighth[7] = '\x01';
  const std::string whole = testing::compressed_block(R"({"windows":[]})");
  struct Case {
    const char* description;
    std::string file;
    const char* message;  // null when read
  };
  const Case cases[] = {
      {"32 MiB exactly", file_of_size(kMaxSessionFileBytes), nullptr},
      {"one byte over 32 MiB", file_of_size(kMaxSessionFileBytes) + " ", kTooLarge},
      {"a declared size of 128 MiB", moz_lz4(small, 134'217'728), nullptr},
      {"a declared size one over 128 MiB", moz_lz4(small, 134'217'729), kTooLarge},
      {"11 bytes", std::string("mozLz40\0\2\0\0", 11), kUnsupported},
      {"12 bytes: the header and an empty block", moz_lz4("", 2), kUpdating},
      {"another seventh byte", wrong_seventh, kUnsupported},
      {"another eighth byte", wrong_eighth, kUnsupported},
      {"a block cut short", moz_lz4(whole.substr(0, whole.size() - 3), 14), kUpdating},
      {"a match of offset 0", moz_lz4(std::string("\x14{\0\0", 4) + literal_block("}"), 6),
       kUpdating},
      {"a declared size too small for the block", moz_lz4(whole, 10), kUpdating},
      {"a block that decodes short of its size", moz_lz4(literal_block("{}"), 900), nullptr},
      {"an empty document", literal_file(""), kUnreadable},
      {"not JSON", literal_file("windows"), kUnreadable},
      {"JSON cut short", literal_file(R"({"windows":[{"tabs":[)"), kUnreadable},
      {"two JSON values", literal_file("{} {}"), kUnreadable},
      {"a bad escape outside the walked parts", literal_file(R"({"cookies":"\q","windows":[]})"),
       kUnreadable},
      {"a bad number outside the walked parts", literal_file(R"({"session":{"lastUpdate":01}})"),
       kUnreadable},
      {"numbers beyond 64 bits are still JSON",
       literal_file(R"({"session":{"x":184467440737095516160,"y":1e400}})"), nullptr},
      {"256 levels of lists outside the walked parts",
       literal_file(R"({"x":)" + std::string(256, '[') + std::string(256, ']') + "}"), nullptr},
      {"257 levels of lists", literal_file(std::string(257, '[') + std::string(257, ']')),
       kUnreadable},
      // Found by fuzzing: one match spells thousands of open lists, which used to exhaust the
      // stack.
      {"tens of thousands of open lists from one match",
       std::string("mozLz40\0\x1e{\0\0?[[[\1\0", 18) + std::string(59, '\xff') + "*\x1e]",
       kUnreadable},
      {"a list as the document", literal_file("[1,2]"), nullptr},
      {"a number as the document", literal_file("42"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto result = read_bytes(c.file);
    if (c.message == nullptr) {
      ASSERT_TRUE(result.ok()) << result.error();
      EXPECT_EQ(*result, (TabResult{{}, true, 0}));
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.message);
    }
  }
}

TEST(FirefoxSessionTest, ReportsAMissingFileAsProfilesNotFound) {
  const TemporaryFolder folder;
  const auto result = firefox_tabs::read_session(folder.path() / "absent.jsonlz4");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), firefox_tabs::access_error(ENOENT));
}

TEST(FirefoxSessionTest, MapsFileErrorsToTheirMessages) {
  const std::string refused =
      "macOS blocked access to Firefox\u2019s session. Click Allow Firefox Access and select the "
      "Firefox folder. If access remains blocked, enable Quillmar in System Settings \u2192 "
      "Privacy & Security \u2192 Full Disk Access, quit Quillmar completely, then reopen it.";
  const std::string not_found =
      "Firefox profiles could not be found. Open Firefox with a regular profile, or click Allow "
      "Firefox Access to choose its profile folder.";
  EXPECT_EQ(firefox_tabs::access_error(EACCES), refused);
  EXPECT_EQ(firefox_tabs::access_error(EPERM), refused);
  EXPECT_EQ(firefox_tabs::access_error(ENOENT), not_found);
  EXPECT_EQ(firefox_tabs::access_error(ENOTDIR), not_found);
}

TEST(FirefoxSessionTest, WalksWindowsAndTabsByTheDocumentsRules) {
  const std::string icon_limit(700'000, 'i');
  const std::string icon_over(700'001, 'i');
  struct Case {
    const char* description;
    std::string document;
    TabResult expected;
  };
  auto with_icon = [](BrowserTab tab, std::string icon) {
    tab.favicon = std::move(icon);
    return tab;
  };
  const Case cases[] = {
      {"no windows", R"({"session":{}})", {{}, true, 0}},
      {"windows not a list", R"({"windows":{"tabs":[]}})", {{}, true, 0}},
      {"the current entry of each tab, titled",
       R"({"windows":[{"tabs":[
            {"index":2,"entries":[{"url":"https://a.test/","title":"A"},
                                  {"url":"https://b.test/","title":"B"}]},
            {"index":1,"entries":[{"url":"http://c.test/x","title":""}]},
            {"index":1,"entries":[{"url":"http://d.test/"}]}]}]})",
       {{firefox_tab(0, 0, "B", "https://b.test/"),
         firefox_tab(0, 1, "http://c.test/x", "http://c.test/x"),
         firefox_tab(0, 2, "http://d.test/", "http://d.test/")},
        true,
        0}},
      {"private windows and tabs move positions but are not counted",
       R"({"windows":[
            {"isPrivate":true,"tabs":[{"index":1,"entries":[{"url":"https://p.test/"}]}]},
            {"tabs":[{"isPrivate":1,"index":1,"entries":[{"url":"https://q.test/"}]},
                     {"isPrivate":0,"index":1,"entries":[{"url":"https://r.test/","title":"R"}]},
                     {"isPrivate":false,"index":5}]},
            {"tabs":[{"index":1,"entries":[{"url":"https://s.test/","title":"S"}]}],"isPrivate":7}]})",
       {{firefox_tab(1, 1, "R", "https://r.test/")}, true, 1}},
      {"isPrivate of another kind is not private",
       R"({"windows":[{"isPrivate":"true","tabs":[
            {"isPrivate":-1,"index":1,"entries":[{"url":"https://a.test/"}]},
            {"isPrivate":1.0,"index":1,"entries":[{"url":"https://b.test/"}]}]}]})",
       {{firefox_tab(0, 0, "https://a.test/", "https://a.test/"),
         firefox_tab(0, 1, "https://b.test/", "https://b.test/")},
        true,
        0}},
      {"bad index values and entries without a string url are skipped and counted",
       R"({"windows":[{"tabs":[
            {"index":0,"entries":[{"url":"https://a.test/"}]},
            {"index":2,"entries":[{"url":"https://a.test/"}]},
            {"index":-1,"entries":[{"url":"https://a.test/"}]},
            {"index":1.5,"entries":[{"url":"https://a.test/"}]},
            {"index":1.0,"entries":[{"url":"https://a.test/"}]},
            {"index":"1","entries":[{"url":"https://a.test/"}]},
            {"index":18446744073709551616,"entries":[{"url":"https://a.test/"}]},
            {"index":1,"entries":[{"url":7}]},
            {"index":1,"entries":["https://a.test/"]},
            {"index":1,"entries":{"url":"https://a.test/"}},
            {"entries":[{"url":"https://a.test/"}]},
            {"index":1,"entries":[{"url":"https://ok.test/"}]},
            "not a tab"]}]})",
       {{firefox_tab(0, 11, "https://ok.test/", "https://ok.test/")}, true, 12}},
      {"windows and tabs that are not objects or lists are passed over",
       R"({"windows":[7,{"tabs":"none"},{"tabs":[]},{"tabs":[{"index":1,"entries":[{"url":"https://a.test/"}]}]}]})",
       {{firefox_tab(3, 0, "https://a.test/", "https://a.test/")}, true, 0}},
      {"members in any order; a repeated key counts by its last value",
       R"({"windows":[{"tabs":[{"entries":[{"title":"T","url":"https://a.test/"}],"index":1,
                                "isPrivate":true,"isPrivate":false}]},
                      {"tabs":[],"tabs":[{"index":1,"entries":[{"url":"https://b.test/"}]}]}]})",
       {{firefox_tab(0, 0, "T", "https://a.test/"),
         firefox_tab(1, 0, "https://b.test/", "https://b.test/")},
        true,
        0}},
      {"keys spelled with escapes are the same keys",
       R"({"wind\u006fws":[{"tabs":[{"index":1,"entries":[{"url":"https:\/\/a.test\/"}]}]}]})",
       {{firefox_tab(0, 0, "https://a.test/", "https://a.test/")}, true, 0}},
      {"icons up to 700,000 bytes are kept",
       R"({"windows":[{"tabs":[{"index":1,"entries":[{"url":"https://a.test/"}],"image":")" +
           icon_limit + R"("},{"index":1,"entries":[{"url":"https://b.test/"}],"image":")" +
           icon_over + R"("},{"index":1,"entries":[{"url":"https://c.test/"}],"image":7}]}]})",
       {{with_icon(firefox_tab(0, 0, "https://a.test/", "https://a.test/"), icon_limit),
         firefox_tab(0, 1, "https://b.test/", "https://b.test/"),
         firefox_tab(0, 2, "https://c.test/", "https://c.test/")},
        true,
        0}},
      {"addresses that are not plain web addresses are removed and counted",
       R"({"windows":[{"tabs":[
            {"index":1,"entries":[{"url":"about:newtab"}]},
            {"index":1,"entries":[{"url":"file:///home/me/a.html"}]},
            {"index":1,"entries":[{"url":"https://user:pw@a.test/"}]},
            {"index":1,"entries":[{"url":"https://"}]},
            {"index":1,"entries":[{"url":"HTTPS://A.test/"}]}]}]})",
       {{firefox_tab(0, 4, "HTTPS://A.test/", "HTTPS://A.test/")}, true, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto result = read_bytes(session_file(c.document));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(*result, c.expected);
  }
}

// A list of `count` copies of `tab`, then `last` when given.
std::string tab_list(std::size_t count, std::string_view tab, std::string_view last = "") {
  std::string list = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += ',';
    list += tab;
  }
  if (!last.empty()) list += "," + std::string(last);
  return list + "]";
}

std::string one_window(const std::string& tabs) { return R"({"windows":[{"tabs":)" + tabs + "}]}"; }

constexpr char kWebTab[] = R"({"entries":[{"url":"https://a.test/","title":"A"}],"index":1})";
constexpr char kBlankTab[] = R"({"entries":[{"url":"about:blank"}],"index":1})";

TEST(FirefoxSessionTest, KeepsAtMost100000TabsAndSaysSoBeyond) {
  struct Case {
    const char* description;
    std::string document;
    std::size_t tabs;     // when read
    std::size_t skipped;  // when read
    const char* message;  // null when read
  };
  const Case cases[] = {
      {"100,000 tabs", one_window(tab_list(100'000, kWebTab)), 100'000, 0, nullptr},
      {"one more", one_window(tab_list(100'001, kWebTab)), 0, 0, kTooManyTabs},
      {"tabs left out do not count", one_window(tab_list(100'000, kWebTab, kBlankTab)), 100'000, 1,
       nullptr},
      {"nor do those of a private window once it says so after its tabs",
       R"({"windows":[{"tabs":)" + tab_list(100'000, kWebTab) + R"(,"isPrivate":true},{"tabs":)" +
           tab_list(100'000, kWebTab) + "}]}",
       100'000, 0, nullptr},
      // They are held until then, so they count while the window is read.
      {"a private window that says so after too many tabs",
       R"({"windows":[{"tabs":)" + tab_list(100'001, kWebTab) + R"(,"isPrivate":true}]})", 0, 0,
       kTooManyTabs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto result = read_bytes(session_file(c.document));
    if (c.message == nullptr) {
      ASSERT_TRUE(result.ok()) << result.error();
      EXPECT_EQ(result->tabs.size(), c.tabs);
      EXPECT_EQ(result->skipped, c.skipped);
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.message);
    }
  }
}

TEST(FirefoxSessionTest, KeepsAtMost32MiBOfReplyAndSaysSoBeyond) {
  // Icons of 700,000 bytes: 47 tabs make 32.9 MB of reply, 48 make 33.6 MB.
  const std::string tab = R"({"entries":[{"url":"https://a.test/"}],"index":1,"image":")" +
                          std::string(700'000, 'i') + R"("})";
  const auto fits = read_bytes(session_file(one_window(tab_list(47, tab))));
  ASSERT_TRUE(fits.ok()) << fits.error();
  EXPECT_EQ(fits->tabs.size(), 47u);
  const auto over = read_bytes(session_file(one_window(tab_list(48, tab))));
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error(), kTooMuchTabData);
}

TEST(FirefoxSessionTest, RefusesADocumentTooDenseToIndex) {
  // "0," is two places in two bytes: 13 million of them would take 100 MB of index.
  std::string dense = R"({"windows":[],"x":[)";
  dense.reserve(dense.size() + 26'000'000);
  for (int i = 0; i < 13'000'000; ++i) dense += "0,";
  dense += "0]}";
  const auto result = read_bytes(session_file(dense));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), kTooLarge);
}

TEST(FirefoxSessionTest, ReadsTheCurrentEntryWhereverTheIndexComes) {
  // The first entries are remembered as the tab is walked, later ones read again once the index
  // is known; each list given must still be JSON.
  struct Case {
    const char* description;
    std::string document;
    std::optional<std::string> url;  // the tab kept, or nullopt for unreadable
  };
  const Case cases[] = {
      {"index after many entries",
       one_window(
           R"([{"entries":)" +
           tab_list(5'000, R"({"url":"https://old.test/"})", R"({"url":"https://now.test/"})") +
           R"(,"index":5001}])"),
       "https://now.test/"},
      {"index among the first of many entries",
       one_window(R"([{"entries":)" +
                  tab_list(5'000, R"({"url":"https:\/\/later.test\/","title":"\u00e9"})") +
                  R"(,"index":3}])"),
       "https://later.test/"},
      {"a damaged entry far after the current one",
       one_window(R"([{"index":1,"entries":)" +
                  tab_list(5'000, R"({"url":"https://a.test/"})", R"({"url":tru})") + "}]"),
       std::nullopt},
      {"entries given twice: the last counts",
       one_window(R"([{"entries":[{"url":"https://first.test/"}],"index":1,)"
                  R"("entries":[{"url":"https://second.test/"}]}])"),
       "https://second.test/"},
      {"entries given twice: the first must still be sound",
       one_window(R"([{"entries":[{"url":"https://first.test/"},01],"index":1,)"
                  R"("entries":[{"url":"https://second.test/"}]}])"),
       std::nullopt},
      {"a damaged entry after the current one",
       one_window(R"([{"index":1,"entries":[{"url":"https://a.test/"},{"url":tru}]}])"),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto result = read_bytes(session_file(c.document));
    if (!c.url) {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), kUnreadable);
      continue;
    }
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_EQ(result->tabs.size(), 1u);
    EXPECT_EQ(result->tabs[0].url, *c.url);
  }
}

}  // namespace
}  // namespace quillmar::browser_tabs
