/*
 * Checks the matching against small hand-made snapshots and a fixed process tree. The tree's
 * parent_of goes to descends_from directly and also to windows_of, so ancestry is tested alone
 * first and then as part of choosing candidates. The pairing test needs no processes and compares
 * saved and open windows by their texts.
 */
#include "window_layouts/window_matching.h"

#include <gtest/gtest.h>

#include <map>

#include "window_layouts/testing/fake_window_system.h"

namespace quillmar::window_layouts {
namespace {

using testing::screen_with;
using testing::window;

// 100 started 101 (a wrapper script), which started 102; 200 is another program.
std::optional<int> parent_of(int pid) {
  // Pid 1 has no entry, so the chain from 200 runs out there without reaching 100.
  static const std::map<int, int> parents = {{100, 1}, {101, 100}, {102, 101}, {200, 1}};
  const auto found = parents.find(pid);
  if (found == parents.end()) return std::nullopt;
  return found->second;
}

ApplicationIdentity terminal() {
  return ApplicationIdentity{"a1", "Terminal", {"quillmar-one", "org.example.terminal"}};
}

TEST(WindowMatchingTest, TracesWindowsToTheStartedProgram) {
  EXPECT_TRUE(descends_from(102, 100, parent_of));
  // A process counts as its own descendant, so windows of the started program itself match too.
  EXPECT_TRUE(descends_from(100, 100, parent_of));
  EXPECT_FALSE(descends_from(200, 100, parent_of));
  EXPECT_FALSE(descends_from(999, 100, parent_of));
  // A loop in what /proc says ends the walk.
  EXPECT_FALSE(descends_from(5, 100, [](int pid) { return std::optional<int>(pid == 5 ? 6 : 5); }));
}

TEST(WindowMatchingTest, ListsLaunchedWindowsFirstThenWindowsByName) {
  const auto snapshot = screen_with({
      window("0x1", "QUILLMAR-ONE", "x", 200),  // by class, any case
      window("0x2", "Other", "other", 102),     // by the launch only
      window("0x3", "Other", "other", 200),     // neither
      window("0x4", "y", "Quillmar-One"),       // by instance
      window("0x5", "quillmar-one", "z", 200),  // excluded
  });
  const auto found = windows_of(snapshot, terminal(), StartedProgram{100}, parent_of, {"0x5"});
  std::vector<std::string> ids;
  for (const auto* w : found) ids.push_back(w->id);
  // 0x2 lies above 0x1 in the snapshot but is listed first, because 102 leads back to 100 through
  // 101.
  EXPECT_EQ(ids, (std::vector<std::string>{"0x2", "0x1", "0x4"}));

  // With no started pid 0x2 drops out, and with nothing excluded 0x5 is back: 0x1, 0x4 and 0x5
  // remain.
  const auto named = windows_of(snapshot, terminal(), StartedProgram{}, parent_of);
  EXPECT_EQ(named.size(), 3u);
}

SavedWindow saved(std::string instance, std::string title) {
  SavedWindow window;
  window.resource_id = "a1";
  window.window_class = "XTerm";
  window.instance = std::move(instance);
  window.title = std::move(title);
  return window;
}

TEST(WindowMatchingTest, PairsSavedWindowsByTitleThenInstanceThenOrder) {
  const SavedWindow notes = saved("edit", "notes");
  const SavedWindow build = saved("build", "make");
  const SavedWindow third = saved("", "third");
  const auto a = window("0xa", "XTerm", "build");  // title "build": instance of `build`
  auto b = window("0xb", "XTerm", "x");
  b.title = "notes";
  // `notes` scores 1 on a (class) and 4 + 1 = 5 on b, so it takes the later candidate. `build`
  // then gets a, and `third` finds nothing left, hence two pairs.
  const auto pairs = pair_windows({&notes, &build, &third}, {&a, &b});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].window->id, "0xb");
  EXPECT_EQ(pairs[1].window->id, "0xa");
}

}  // namespace
}  // namespace quillmar::window_layouts
