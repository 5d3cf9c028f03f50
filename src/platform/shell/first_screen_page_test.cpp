/*
 * Runs page_with_first_screen on a small page written out here, on pages that each break one
 * condition, and on the built page from the embedded table. The first test compares the whole
 * result, so a change to any copied byte shows; the last catches a build whose script tag or root
 * no longer has the text the shell searches for.
 */
#include "platform/shell/first_screen_page.h"

#include <gtest/gtest.h>

#include "platform/shell/embedded_assets.h"

namespace quillmar::shell {
namespace {

// The stylesheet link and the line breaks stand around the two replaced parts to show that they
// come through unchanged.
constexpr char kIndex[] =
    "<!doctype html>\n<html><head>\n"
    R"(<script type="module" crossorigin src="/assets/index-A1.js"></script>)"
    "\n"
    R"(<link rel="stylesheet" crossorigin href="/assets/index-B2.css">)"
    "\n</head><body>\n"
    R"(<div id="root"></div>)"
    "\n</body></html>\n";

TEST(FirstScreenPageTest, PutsTheMarkupInTheRootAndStartsTheScriptAfterIt) {
  // A hostile workspace name as the page's serialisation writes it: it stays text.
  const std::string markup = "<h3>&lt;/div&gt;&lt;img src=x onerror=alert(1)&gt;</h3>";
  const auto page = page_with_first_screen(kIndex, markup);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(
      *page,
      "<!doctype html>\n<html><head>\n"
      R"(<link rel="modulepreload" crossorigin href="/assets/index-A1.js">)"
      R"(<script src="/first-screen.js" data-main="/assets/index-A1.js"></script>)"
      "\n"
      R"(<link rel="stylesheet" crossorigin href="/assets/index-B2.css">)"
      "\n</head><body>\n"
      R"(<div id="root" data-first-screen><h3>&lt;/div&gt;&lt;img src=x onerror=alert(1)&gt;</h3></div>)"
      "\n</body></html>\n");
}

TEST(FirstScreenPageTest, LeavesAPageOfAnotherShapeAlone) {
  struct Case {
    const char* description;
    std::string page;
  };
  // This script and this root, joined in the right order, would be accepted; the cases below drop,
  // repeat, swap or alter them.
  const std::string script = R"(<script type="module" crossorigin src="/a.js"></script>)";
  const std::string root = R"(<div id="root"></div>)";
  // The swapped case passes both uniqueness checks and fails only at the last search, when part of
  // the page is already built.
  const Case cases[] = {
      {"no root", script},
      {"no module script", root},
      {"two roots", script + root + root},
      {"two module scripts", script + script + root},
      {"root before the script", root + script},
      {"unended script", R"(<script type="module" crossorigin src="/a.js">)" + root},
      {"source needing escapes",
       R"(<script type="module" crossorigin src="/a&b.js"></script>)" + root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(page_with_first_screen(c.page, "<p>x</p>"), std::nullopt);
  }
}

// The page as built has the shape the shell expects, and the script it names is built with it.
TEST(FirstScreenPageTest, FitsTheBuiltPage) {
  const auto index = find_embedded_file("/index.html");
  if (!index) GTEST_SKIP() << "development build without ui/dist";
  const auto html = load_asset(*index);
  ASSERT_TRUE(html.ok()) << html.error();
  EXPECT_TRUE(page_with_first_screen(html->bytes, "<p>x</p>").has_value());
  // Without this file the rewritten page would never start its module script.
  EXPECT_TRUE(find_embedded_file(kFirstScreenScript).has_value());
}

}  // namespace
}  // namespace quillmar::shell
