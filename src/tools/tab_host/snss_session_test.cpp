/*
 * Checks read_snss from bytes to windows: SnssWriter builds a session file in memory, read passes
 * it to the parser, and describe flattens the windows, or the error message in their place, into
 * one string. Accepted and refused files can so be compared in the same way. The first test runs a
 * table of small files; the other two generate long streams that reach the limits on tabs, windows
 * and navigations per tab. Record order matters in these streams, since a later command acts on
 * the state the earlier ones left.
 */
#include "tools/tab_host/snss_session.h"

#include <gtest/gtest.h>

#include "tools/tab_host/snss_writer_for_test.h"

namespace quillmar::tab_host {
namespace {

using testing::SnssWriter;

// Windows as "url|title url|title / url|title".
std::string describe(const Result<std::vector<SessionWindow>>& windows) {
  if (!windows.ok()) return windows.error();
  std::string out;
  for (const auto& window : *windows) {
    if (!out.empty()) out += " / ";
    std::string tabs;
    for (const auto& tab : window.tabs)
      tabs += (tabs.empty() ? "" : " ") + tab.url + "|" + tab.title;
    out += tabs;
  }
  return out;
}

// The replay works on spans into `bytes`, but the windows it returns own their strings, so the
// argument may be a temporary.
Result<std::vector<SessionWindow>> read(const std::string& bytes) {
  return read_snss({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Two windows (ids 5 and 2, created in that order of ids) with tabs written out of order.
SnssWriter two_windows() {
  SnssWriter w;
  // Tab 10 is written first but has visual index 1, so it must come out after tab 11, which has
  // index 0.
  w.tab_window(5, 10).tab_index(10, 1).navigation(10, 0, "https://b.test/", u"B");
  w.tab_window(5, 11).tab_index(11, 0).navigation(11, 0, "https://a.test/", u"A");
  // This navigation has to stay the last record: the cut-short case drops the final 3 bytes, which
  // leaves tab 12 without a navigation and so window 2 out of the result.
  w.tab_window(2, 12).tab_index(12, 0).navigation(12, 0, "https://c.test/", u"");
  return w;
}

TEST(SnssSessionTest, RebuildsTheOpenWindows) {
  struct Case {
    const char* description;
    std::string bytes;
    std::string expected;
  };
  const std::string whole = two_windows().bytes();
  // Two rows worked through. In the selection row, tab 2 holds entries 0 and 3 and selects 2, so
  // the next higher one, 3, is taken; tab 3 selects 9 but holds only 0, so its last entry is
  // taken. In the pruning row, removing 2 entries from index 1 drops 1 and 2, and both entry 3 and
  // the selection move down to 1.
  const Case cases[] = {
      {"windows by id, tabs by visual index", whole,
       "https://c.test/| / https://a.test/|A https://b.test/|B"},
      {"the selected navigation, else the next higher, else the last",
       SnssWriter()
           .tab_window(1, 1)
           .navigation(1, 0, "https://one.test/", u"1")
           .navigation(1, 1, "https://two.test/", u"2")
           .navigation(1, 3, "https://four.test/", u"4")
           .selected_navigation(1, 0)
           .tab_window(1, 2)
           .tab_index(2, 1)
           .navigation(2, 0, "https://x.test/", u"x")
           .navigation(2, 3, "https://y.test/", u"y")
           .selected_navigation(2, 2)
           .tab_window(1, 3)
           .tab_index(3, 2)
           .navigation(3, 0, "https://p.test/", u"p")
           .selected_navigation(3, 9)
           .bytes(),
       "https://one.test/|1 https://y.test/|y https://p.test/|p"},
      {"closed tabs and windows, tabs without window or navigation",
       SnssWriter(two_windows())
           .tab_closed(11)
           .window_closed(2)
           .tab_window(7, 20)
           .navigation(21, 0, "https://orphan.test/", u"")
           .bytes(),
       "https://b.test/|B"},
      {"a pruned path moves the later entries and the selection down",
       SnssWriter()
           .tab_window(1, 1)
           .navigation(1, 0, "https://a.test/", u"")
           .navigation(1, 1, "https://b.test/", u"")
           .navigation(1, 2, "https://c.test/", u"")
           .navigation(1, 3, "https://d.test/", u"")
           .selected_navigation(1, 3)
           .pruned(1, 1, 2)
           .bytes(),
       "https://d.test/|"},
      {"a repeated navigation replaces the entry",
       SnssWriter()
           .tab_window(1, 1)
           .navigation(1, 0, "https://a.test/", u"")
           .navigation(1, 0, "https://a.test/", u"Later")
           .bytes(),
       "https://a.test/|Later"},
      {"titles from UTF-16, unpaired surrogates replaced",
       SnssWriter()
           .tab_window(1, 1)
           .navigation(1, 0, "https://a.test/", u"caf\u00e9 \U0001F600 \xD800!")
           .bytes(),
       "https://a.test/|caf\u00e9 \U0001F600 \uFFFD!"},
      {"unknown commands and the snapshot marker are passed over",
       SnssWriter()
           .record(255, "")
           .record(200, "xyz")
           .tab_window(1, 1)
           .navigation(1, 0, "https://a.test/", u"")
           .bytes(),
       "https://a.test/|"},
      {"short payloads change nothing",
       SnssWriter()
           .tab_window(1, 1)
           .navigation(1, 0, "https://a.test/", u"")
           .record(0, "\x01")
           .record(6, "\x10\0\0\0\x01\0\0\0")
           .record(7, "")
           .bytes(),
       "https://a.test/|"},
      {"a record of size 0 ends the stream",
       SnssWriter(two_windows()).raw(std::string("\0\0", 2)).tab_closed(10).bytes(),
       "https://c.test/| / https://a.test/|A https://b.test/|B"},
      {"a record cut short ends the stream", whole.substr(0, whole.size() - 3),
       "https://a.test/|A https://b.test/|B"},
      {"a size byte alone at the end", whole + "\x05",
       "https://c.test/| / https://a.test/|A https://b.test/|B"},
      {"version 1", SnssWriter(1).tab_window(1, 1).navigation(1, 0, "https://a.test/", u"").bytes(),
       "https://a.test/|"},
      {"no commands", SnssWriter().bytes(), ""},
      {"an encrypted version", SnssWriter(2).bytes(), "The session file is encrypted."},
      {"another signature", "SNSs\3\0\0\0", "The session file is damaged."},
      {"shorter than a header", "SNSS\3", "The session file is damaged."},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message; EXPECT_EQ lets the remaining rows run.
    SCOPED_TRACE(c.description);
    EXPECT_EQ(describe(read(c.bytes)), c.expected);
  }
}

TEST(SnssSessionTest, BoundsWhatACraftedSessionMakesItHold) {
  // Open tabs: 100,000 are listed, one more is refused with a message.
  auto open_tabs = [](std::int32_t count) {
    SnssWriter w;
    // Each tab needs a window and a navigation, since the reader leaves out a tab that lacks
    // either and it would not count towards the limit.
    for (std::int32_t tab = 1; tab <= count; ++tab) {
      w.tab_window(1, tab).navigation(tab, 0, "https://a.test/", u"");
    }
    return w.bytes();
  };
  const auto at_limit = read(open_tabs(100'000));
  // Stops the test here on an error, because the next line dereferences the result.
  ASSERT_TRUE(at_limit.ok()) << at_limit.error();
  EXPECT_EQ(at_limit->front().tabs.size(), 100'000u);
  // 100,001 tabs are still below the replay's own limit of twice the import limit, so the refusal
  // comes when the open tabs are counted after the last record.
  EXPECT_EQ(describe(read(open_tabs(100'001))), kTooManyTabs);

  // Tabs that never get a window still take memory while the stream is replayed.
  SnssWriter unplaced;
  // The first 200,000 ids fill the replay's tab map and the next new one stops it. Without that
  // limit the result would be empty, as none of these tabs has a window.
  for (std::int32_t tab = 1; tab <= 200'001; ++tab) unplaced.tab_index(tab, 0);
  EXPECT_EQ(describe(read(unplaced.bytes())), kTooManyTabs);
  // Windows named only by a close, the same.
  SnssWriter closed;
  for (std::int32_t window = 1; window <= 200'001; ++window) closed.window_closed(window);
  EXPECT_EQ(describe(read(closed.bytes())), kTooManyTabs);
}

TEST(SnssSessionTest, KeepsAtMost256NavigationsPerTabSoThatPruningStaysLinear) {
  // Chromium keeps 50 entries per tab. A tab given 300 different ones keeps the first 256, so
  // that a pruned path moves at most those, however many commands the file holds.
  SnssWriter w;
  w.tab_window(1, 1);
  // Entries 1000 to 1255 fill the 256 places; 1256 to 1299 are passed over without an error.
  for (std::int32_t index = 1000; index < 1300; ++index) {
    w.navigation(1, index, "https://a.test/" + std::to_string(index), u"");
  }
  // The writer appends in place, so the copy keeps the selection of 1299 out of `w`, which goes on
  // to select 1100.
  SnssWriter last(w);
  EXPECT_EQ(describe(read(last.selected_navigation(1, 1299).bytes())), "https://a.test/1255|");
  w.selected_navigation(1, 1100);
  EXPECT_EQ(describe(read(w.bytes())), "https://a.test/1100|");
  // 900 prunes that remove nothing move every entry and the selection down by one each.
  for (int i = 0; i < 900; ++i) w.pruned(1, 0, 1);
  // The entries now run from 100 to 355 and the selection is 1100 - 900 = 200, still the same
  // address. The lowest index never reaches 0, so no prune removes anything.
  EXPECT_EQ(describe(read(w.bytes())), "https://a.test/1100|");
  // Removing the selected entry selects the one that moves into its place.
  w.pruned(1, 150, 100);
  // Indexes 150 to 249 go, the selected 200 among them, and the selection falls back to 150. The
  // entry that was at 250, address 1150, has moved down to that index.
  EXPECT_EQ(describe(read(w.bytes())), "https://a.test/1150|");
}

}  // namespace
}  // namespace quillmar::tab_host
