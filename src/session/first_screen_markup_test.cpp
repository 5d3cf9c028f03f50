#include "session/first_screen_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmar::session {
namespace {

TEST(FirstScreenMarkupTest, AcceptsThePageMarkupWithHostileTextEscaped) {
  struct Case {
    const char* description;
    std::string markup;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cards with an icon",
       R"(<div class="app-frame"><nav aria-label="Sidebar"><button type="button" class="nav">)"
       R"(<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M4 4h16"></path></svg>)"
       R"(Workspaces</button></nav><main class="main-content"><input type="search" )"
       R"(placeholder="Search"></main></div>)"},
      {"a hostile name as text",
       "<h3>&lt;/div&gt;&lt;img src=x onerror=alert(1)&gt;</h3><p>a onclick=b</p>"},
      {"a hostile name in a quoted attribute",
       R"(<button aria-label="Open </div><img src=x onerror=alert(1)>">x</button>)"},
      {"a comment", "<!-- a > b --><p>x</p>"},
      {"a lone '<' of text", "<p>1 < 2 and a <- b</p>"},
      {"an end tag of a refused name is not an element", "</script>"},
      {"an address of our own", R"(<img src="/brand/quillmar.png" alt="">)"},
      {"an attribute that only begins like a handler name", R"(<p data-on="x" class=one>y</p>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto checked = check_first_screen_markup(c.markup);
    EXPECT_TRUE(checked.ok()) << checked.error();
  }
}

TEST(FirstScreenMarkupTest, RefusesWhatLoadsOrRuns) {
  struct Case {
    const char* description;
    std::string markup;
    const char* message;
  };
  const Case cases[] = {
      {"script", "<div><script>alert(1)</script></div>",
       "The first screen holds a <script> element, which is not allowed."},
      {"script in upper case", "<SCRIPT src=/x.js></SCRIPT>",
       "The first screen holds a <script> element, which is not allowed."},
      {"script in svg", "<svg><script>alert(1)</script></svg>",
       "The first screen holds a <script> element, which is not allowed."},
      {"iframe", R"(<iframe srcdoc="x"></iframe>)",
       "The first screen holds a <iframe> element, which is not allowed."},
      {"object", "<object data=x></object>",
       "The first screen holds a <object> element, which is not allowed."},
      {"embed", "<embed src=x>", "The first screen holds a <embed> element, which is not allowed."},
      {"base", "<base href=//example.com/>",
       "The first screen holds a <base> element, which is not allowed."},
      {"meta", R"(<meta http-equiv="refresh" content="0;url=x">)",
       "The first screen holds a <meta> element, which is not allowed."},
      {"link", "<link rel=stylesheet href=x>",
       "The first screen holds a <link> element, which is not allowed."},
      {"style", "<style>*{}</style>",
       "The first screen holds a <style> element, which is not allowed."},
      {"raw text that takes in the page", "<plaintext>",
       "The first screen holds a <plaintext> element, which is not allowed."},
      {"handler", "<img src=x onerror=alert(1)>",
       "The first screen holds an event handler attribute (onerror)."},
      {"handler in upper case after a slash", "<a/ONCLICK='x'>y</a>",
       "The first screen holds an event handler attribute (onclick)."},
      {"handler after a quoted value", R"(<p title="a>b"onmouseover=x>)",
       "The first screen holds an event handler attribute (onmouseover)."},
      {"javascript address with white space in it", "<a href=\" java\tscript:x\">y</a>",
       "The first screen holds a javascript: address."},
      {"unended tag", "<p class=\"x>", "The first screen has an unended tag."},
      {"unended comment", "<!-- x", "The first screen has an unended comment."},
      {"declaration", "<!doctype html>", "The first screen holds a declaration."},
      {"not UTF-8", "<p>\xff</p>", "The first screen is not UTF-8 text."},
      {"too large", std::string(kMaxFirstScreenBytes + 1, 'a'),
       "The first screen is larger than 512 KiB and is not remembered."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto checked = check_first_screen_markup(c.markup);
    ASSERT_FALSE(checked.ok());
    EXPECT_EQ(checked.error(), c.message);
  }
}

TEST(FirstScreenMarkupTest, AcceptsMarkupOfExactlyTheLimit) {
  EXPECT_TRUE(check_first_screen_markup(std::string(kMaxFirstScreenBytes, 'a')).ok());
}

}  // namespace
}  // namespace quillmar::session
