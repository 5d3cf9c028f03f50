/*
 * Runs link_as_opened over pairs of given and expected addresses, both those whose lone slash
 * after the host must go and those that must come back unchanged.
 */
#include "platform/shell/link_as_opened.h"

#include <gtest/gtest.h>

namespace quillmar::shell {
namespace {

TEST(LinkAsOpenedTest, TakesOutOnlyTheEmptyPathThatGioAdds) {
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"quillmar://launch-workspace/?v=1&data=eyJ9%3D",
       "quillmar://launch-workspace?v=1&data=eyJ9%3D"},
      {"quillmar://launch-workspace?v=1&data=eyJ9%3D",
       "quillmar://launch-workspace?v=1&data=eyJ9%3D"},
      {"quillmar://search/?q=a%20b", "quillmar://search?q=a%20b"},
      {"quillmar://search/", "quillmar://search"},
      {"quillmar://search/#top", "quillmar://search#top"},
      // A real path, another scheme and a query that holds a slash stay as they are.
      {"quillmar://search/more?q=1", "quillmar://search/more?q=1"},
      {"https://example.com/?q=1", "https://example.com/?q=1"},
      {"quillmar://search?q=/", "quillmar://search?q=/"},
      {"quillmar:", "quillmar:"},
  };
  for (const auto& c : cases) EXPECT_EQ(link_as_opened(c.given, "quillmar"), c.expected) << c.given;
}

}  // namespace
}  // namespace quillmar::shell
