/*
 * Pins down the text rules for joining paths, spotting ".." and expanding "~/", using tables of
 * literal cases. Each row carries a description that SCOPED_TRACE adds to a failure message. No
 * case touches the disk, so the folders named need not exist.
 */
#include "support/path_text.h"

#include <gtest/gtest.h>

namespace quillmar::path_text {
namespace {

// Exactly one separator stands between the parts whether or not the base ends in one. An empty
// rest still leaves the trailing separator.
TEST(PathTextTest, JoinsAsAPathJoinDoes) {
  struct Case {
    const char* description;
    std::string_view base, rest, joined;
  };
  const Case cases[] = {
      {"adds one separator", "/home/ada", "Documents", "/home/ada/Documents"},
      {"keeps the base's separator", "/home/ada/", "Documents", "/home/ada/Documents"},
      {"an absolute rest replaces the base", "/home/ada", "/srv/data", "/srv/data"},
      {"an empty base adds nothing", "", "Documents", "Documents"},
      {"an empty rest ends in a separator", "/home/ada", "", "/home/ada/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(join(c.base, c.rest), c.joined);
  }
}

// Covers ".." at each position a component can take, since the first and last have a "/" on one
// side at most.
TEST(PathTextTest, FindsAParentComponentOnlyAsAWholeComponent) {
  struct Case {
    const char* description;
    std::string_view path;
    bool has_parent;
  };
  const Case cases[] = {
      {"alone", "..", true},
      {"leading", "../x", true},
      {"inside", "/a/../b", true},
      {"trailing", "/a/..", true},
      {"part of a name", "/a/..b/c..", false},
      {"one dot", "/a/./b", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(has_parent_component(c.path), c.has_parent);
  }
}

// Expansion goes through join, so a home with a trailing slash gives no double one. A null home
// matters only when the text starts with "~/": "/srv/x" passes unchanged, "~/x" gives nullopt.
TEST(PathTextTest, ExpandsOnlyALeadingTildeSlash) {
  struct Case {
    const char* description;
    std::string_view path;
    const char* home;
    std::optional<std::string> expanded;
  };
  const Case cases[] = {
      {"home and the rest", "~/Projects/x", "/home/ada", "/home/ada/Projects/x"},
      {"a home with a trailing slash", "~/x", "/home/ada/", "/home/ada/x"},
      {"only the prefix", "~/", "/home/ada", "/home/ada/"},
      {"an absolute path stays", "/srv/x", nullptr, "/srv/x"},
      {"another user's home stays", "~bob/x", "/home/ada", "~bob/x"},
      {"a lone tilde stays", "~", "/home/ada", "~"},
      {"no home", "~/x", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(expand_home(c.path, c.home), c.expanded);
  }
}

}  // namespace
}  // namespace quillmar::path_text
