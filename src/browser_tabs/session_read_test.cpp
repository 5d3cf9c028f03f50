/*
 * Reads crafted session documents and compares the message, tab count and skipped count, or in the
 * last test the whole result, with what is expected. The builders paste JSON together as raw text,
 * so a document can be left open or carry bad escapes and bytes. The first test reads each
 * document twice, as plain text and out of a session file; the second sends one large document
 * through the file path, where Lz4Stream hands it on in pieces.
 */
#include "browser_tabs/session_read.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "browser_tabs/json_reader.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_walk.h"
#include "browser_tabs/testing/session_files.h"

namespace quillmar::browser_tabs {
namespace {

using testing::session_file;

// A window of tabs, each with one entry of the address and title given, as JSON text.
std::string one_entry_tab(std::string_view url, std::string_view title = "T") {
  // Both strings go in as they are, so escapes must already be in JSON form. The index counts from
  // 1 and picks the only entry; index 2 over a single entry is a case below, and that tab is
  // skipped.
  return R"({"entries":[{"url":")" + std::string(url) + R"(","title":")" + std::string(title) +
         R"("}],"index":1})";
}

std::string session_of(std::string_view tabs) {
  return R"({"windows":[{"tabs":[)" + std::string(tabs) + "]}]}";
}

// `count` tabs that are kept, as the start of a session whose root object and windows list are
// left open.
std::string kept_tabs(std::size_t count, std::size_t url_bytes = 0) {
  std::string text = R"({"windows":[{"tabs":[)";
  const std::string tab = one_entry_tab("https://a.org/" + std::string(url_bytes, 'a'));
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += tab;
  }
  // Closes the tabs list, the window and the windows list but not the root object: the caller adds
  // "}", or more keys first.
  return text + "]}]";
}

// A list of `count` zeros: a document of about two places for every two bytes.
std::string dense_list(std::size_t count) {
  // Holds count + 1 zeros: 13,000,000 gives 26,000,003 bytes, well under kMaxDocumentBytes, so
  // kTooLarge is reached through the number of structural places and not through the size.
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) text += "0,";
  return text + "0]";
}

struct Outcome {
  std::string message;  // empty when read
  std::size_t tabs = 0;
  std::uint32_t skipped = 0;
};

Outcome outcome_of(const Result<TabResult>& result) {
  if (!result.ok()) return {result.error()};
  return {"", result->tabs.size(), result->skipped};
}

bool operator==(const Outcome& a, const Outcome& b) {
  return a.message == b.message && a.tabs == b.tabs && a.skipped == b.skipped;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Outcome.
void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << (outcome.message.empty() ? "read" : outcome.message) << ", " << outcome.tabs << " tabs, "
       << outcome.skipped << " skipped";
}

// Damaged and crafted documents: the message each gets, where the walk meets a fault, a limit or
// several at once; the same whether the document comes whole or out of a session file. Each
// outcome is the one the earlier reader gave (simdjson over the whole decoded document).
TEST(SessionReadTest, GivesEachHostileDocumentTheMessageItsFirstFaultDeserves) {
  // After a failed walk read_document() scans the text again and settles the message in this
  // order: too many structural places, text that is not indexable or whose scan.last is not '}',
  // then what the walk met.
  const Outcome unreadable{kUnreadableSession};
  const Outcome too_many{kTooManyTabs};
  const Outcome too_much{kTooMuchTabData};
  const Outcome too_large{kTooLarge};
  const std::string past_limit = kept_tabs(100'001);
  const std::string past_data = kept_tabs(60'000, 500);
  struct Case {
    const char* description;
    std::string document;
    Outcome outcome;
  };
  // past_limit + "}x" stops the walk at the tab count, yet does not end in '}', so it is
  // unreadable; past_limit + ",}" does, and keeps too_many despite the syntax error. The dense
  // lists end in ']' and are still too large, because density is judged first. A lone surrogate is
  // a fault in a key or in a kept address or title, but not in a value the walk passes over.
  const Case cases[] = {
      {"a lone high surrogate in a kept address",
       session_of(one_entry_tab(R"(https://a.org/\ud800)")), unreadable},
      {"a lone low surrogate in a kept address",
       session_of(one_entry_tab(R"(https://a.org/\udc00)")), unreadable},
      {"a high surrogate before another escape in a kept address",
       session_of(one_entry_tab(R"(https://a.org/\ud800\u0041)")), unreadable},
      {"a surrogate pair in a kept address",
       session_of(one_entry_tab(R"(https://a.org/\ud83d\ude00)")),
       {"", 1, 0}},
      {"a lone surrogate in an address not kept",
       R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.org/\ud800"}],"index":2}]}]})",
       {"", 0, 1}},
      {"a lone surrogate in a kept title", session_of(one_entry_tab("https://a.org/", R"(\udc00)")),
       unreadable},
      {"a lone surrogate in a string not walked", R"({"x":"\ud800"})", {"", 0, 0}},
      {"a lone surrogate in a key anywhere", R"({"x":{"a\ud800":1}})", unreadable},
      {"an escaped key counts as the key it spells",
       R"({"w\u0069ndows":[{"tabs":[)" + one_entry_tab("https://a.org/") + "]}]}",
       {"", 1, 0}},
      {"an index as a fraction",
       R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.org/"}],"index":1.0}]}]})",
       {"", 0, 1}},
      {"an index beyond 64 bits",
       R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.org/"}],"index":18446744073709551617}]}]})",
       {"", 0, 1}},
      {"isPrivate beyond 64 bits is not private",
       R"({"windows":[{"isPrivate":99999999999999999999999,"tabs":[)" +
           one_entry_tab("https://a.org/") + "]}]}",
       {"", 1, 0}},
      {"a raw control character in a string", "{\"x\":\"\x01\"}", unreadable},
      {"a byte that is no UTF-8", "{\"x\":\"\xff\"}", unreadable},
      {"an encoded surrogate", "{\"x\":\"\xed\xa0\x80\"}", unreadable},
      {"an overlong encoding", "{\"x\":\"\xe0\x80\x80\"}", unreadable},
      {"a byte order mark before the document", "\xef\xbb\xbf{}", unreadable},
      {"a NUL after the document", std::string("{}\0", 3), unreadable},
      {"256 levels below a key",
       R"({"a":)" + std::string(256, '[') + std::string(256, ']') + "}",
       {"", 0, 0}},
      {"a value 256 levels below a key",
       R"({"a":)" + std::string(256, '[') + "1" + std::string(256, ']') + "}", unreadable},
      {"past 100,000 tabs", past_limit + "}", too_many},
      {"past 100,000 tabs, then a syntax error", past_limit + ",}", too_many},
      {"past 100,000 tabs, then a bad escape", past_limit + R"(,"x":"\q"})", too_many},
      {"past 100,000 tabs, then a byte that is no UTF-8", past_limit + ",\"x\":\"\xff\"}",
       unreadable},
      {"past 100,000 tabs, then a control character", past_limit + ",\"x\":\"\x01\"}", unreadable},
      {"past 100,000 tabs, then a string left open", past_limit + R"(,"x)", unreadable},
      {"past 100,000 tabs, then something after the root", past_limit + "}x", unreadable},
      {"past 100,000 tabs, then a dense list",
       past_limit + R"(,"d":)" + dense_list(13'000'000) + "}", too_large},
      {"past 32 MiB of tabs", past_data + "}", too_much},
      {"past 32 MiB of tabs, then something after the root", past_data + "}]", unreadable},
      {"a dense list", dense_list(13'000'000), too_large},
      {"a dense list after a syntax error", "x" + dense_list(13'000'000), too_large},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome_of(read_session_text(c.document)), c.outcome);
    const std::string file = session_file(c.document);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                                              file.size());
    EXPECT_EQ(outcome_of(read_session_file(bytes)), c.outcome);
  }
}

// A session of several megabytes, with escapes and characters beyond ASCII everywhere, read through
// many turns of the decoder's window: every string cut by a window's end reads as it was.
TEST(SessionReadTest, ReadsStringsCutByTheDecodersWindow) {
  std::mt19937 random(5);
  // Each piece is a complete escape or UTF-8 character, so they can be joined in any order. They
  // run from 1 byte to the 12 of an escaped surrogate pair, which gives a window's end many places
  // to cut.
  const char* const pieces[] = {"a",
                                "\\\"",
                                "\\\\",
                                "\\u00e9",
                                "\xc3\xa9",
                                "\xe2\x80\x94",
                                "\xf0\x9f\x98\x80",
                                "\\ud83d\\ude00",
                                " ",
                                "/"};
  std::string tabs;
  TabResult expected{{}, true, 0};
  for (int i = 0; i < 20'000; ++i) {
    std::string title;
    std::string text;
    // The bound is drawn anew before each piece: a title has at most 39 pieces, and a first draw
    // of 0 leaves it empty.
    for (int j = 0; j < static_cast<int>(random() % 40); ++j) {
      const std::string piece = pieces[random() % std::size(pieces)];
      title += piece;
    }
    if (i > 0) tabs += ',';
    const std::string url = "https://example.org/" + std::to_string(i);
    // Index 2 picks the second entry, so the first address must not show up in the result. The
    // filler of 0 to 99 bytes shifts where later strings fall in the window.
    tabs += R"({"entries":[{"url":"https://skipped.org/","title":")" + title + R"("},{"url":")" +
            url + R"(","title":")" + title + R"("}],"index":2,"x":")" +
            std::string(random() % 100, 'x') + R"("})";
    BrowserTab tab;
    tab.id = "org.mozilla.firefox:0:" + std::to_string(i);
    tab.browser_id = "org.mozilla.firefox";
    tab.url = url;
    ASSERT_TRUE(unescape_json(title, tab.title));
    // A tab with an empty title is expected to show its address instead.
    if (tab.title.empty()) tab.title = url;
    tab.window_index = 1;
    expected.tabs.push_back(tab);
  }
  const std::string document = session_of(tabs);
  // At this size the decoder's window turns at least nine times: at 262,144 bytes and then after
  // every 196,608 more.
  ASSERT_GT(document.size(), 2'000'000u);
  const std::string file = session_file(document);
  const auto result =
      read_session_file({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_TRUE(*result == expected);
}

}  // namespace
}  // namespace quillmar::browser_tabs
