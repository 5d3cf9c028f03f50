/*
 * Checks the escaping of names and command lines against tables of input and exact expected
 * output. Expected values are mostly raw strings, so they show the characters as they would stand
 * in the entry, after both layers of escaping. A separate test covers the refusal of an argument
 * with a line break.
 */
#include "pinned_entries/desktop_entry_format.h"

#include <gtest/gtest.h>

namespace quillmar::pinned_entries {
namespace {

struct StringCase {
  const char* description;
  std::string text;
  std::string value;
};

TEST(StringValueTest, KeepsEveryNameOnItsOwnLine) {
  // Control characters are replaced one for one, so a carriage return plus a tab gives two spaces,
  // while the two bytes C2 85 are one character and give one. That literal is split because \x85B
  // would be read as a single hex escape.
  const StringCase cases[] = {
      {"plain", "Writing", "Writing"},
      {"non-ASCII kept", "Écriture ✍", "Écriture ✍"},
      {"line feed cannot start a key", "A\nExec=rm -rf ~", "A Exec=rm -rf ~"},
      {"carriage return and tab", "A\r\tB", "A  B"},
      {"C1 control",
       "A\xc2\x85"
       "B",
       "A B"},
      {"backslash doubled", R"(C:\dir)", R"(C:\\dir)"},
      {"leading space kept", " Spaced", R"(\sSpaced)"},
      {"semicolon and equals are plain", "a;b=c", "a;b=c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(string_value(c.text), c.value);
  }
}

struct ExecCase {
  const char* description;
  std::vector<std::string> arguments;
  std::string value;
};

TEST(ExecValueTest, QuotesEachArgumentSoNoneSplitsOrExpands) {
  const ExecCase cases[] = {
      {"plain words", {"/usr/bin/quillmar", "launch"}, R"("/usr/bin/quillmar" "launch")"},
      {"space stays in one argument", {"/opt/My Apps/quillmar"}, R"("/opt/My Apps/quillmar")"},
      {"double quote", {R"(say "hi")"}, R"("say \\"hi\\"")"},
      {"dollar and backtick", {"$(id)`id`"}, R"("\\$(id)\\`id\\`")"},
      {"backslash", {R"(a\b)"}, R"("a\\\\b")"},
      {"field code written literally", {"100%u"}, R"("100%%u")"},
      {"leading hyphen", {"--", "-rf"}, R"("--" "-rf")"},
      {"single quote and shell words", {"it's; ls | cat"}, R"("it's; ls | cat")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto value = exec_value(c.arguments);
    // Must be an ASSERT, since the next line dereferences the result; a refused row therefore ends
    // the test before later rows run.
    ASSERT_TRUE(value.ok()) << value.error();
    EXPECT_EQ(*value, c.value);
  }
}

TEST(ExecValueTest, RefusesAnArgumentWithALineBreak) {
  const auto value = exec_value({"quillmar", "a\nb"});
  ASSERT_FALSE(value.ok());
  EXPECT_EQ(value.error(),
            "A desktop entry cannot run an argument that contains a control character.");
}

}  // namespace
}  // namespace quillmar::pinned_entries
