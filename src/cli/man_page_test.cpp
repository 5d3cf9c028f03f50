/*
 * Tests the roff escaping on small samples, then that the whole page holds the escaped help of the
 * program and of each command. The second test builds its expectations with `roff_literal` itself,
 * so only the first one proves the escaping right.
 */
#include "cli/man_page.h"

#include <gtest/gtest.h>

#include "cli/texts.h"

namespace quillmar::cli {
namespace {

TEST(RoffLiteral, EscapesWhatRoffWouldReadAsMarkup) {
  struct Case {
    const char* description;
    const char* text;
    const char* roff;
  };
  const Case cases[] = {
      {"hyphens are minus signs, so options can be copied", "--json -h", "\\-\\-json \\-h\n"},
      {"a backslash is printed", "a\\b", "a\\eb\n"},
      {"a dot at a line start is not a request", ".SH x\nok. .x", "\\&.SH x\nok. .x\n"},
      {"an apostrophe at a line start is not a request", "'x\n'y", "\\&'x\n\\&'y\n"},
      {"the last line is ended", "text", "text\n"},
      {"nothing stays nothing", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(roff_literal(c.text), c.roff);
  }
}

TEST(ManPage, CarriesTheProgramHelpAndEveryCommandsHelp) {
  const auto page = man_page();
  // Searching backwards from position 0 can match only at the very start of the page.
  EXPECT_EQ(page.rfind(".TH QUILLMAR 1 ", 0), 0u);
  EXPECT_NE(page.find(roff_literal(texts::program_help())), std::string::npos);
  // With no names the loop below would pass without checking anything.
  ASSERT_FALSE(texts::command_names().empty());
  for (const auto name : texts::command_names()) {
    SCOPED_TRACE(std::string(name));
    // `roff_literal` ends the name with a line break, which puts ".nf" on a line of its own.
    EXPECT_NE(
        page.find(".SS " + roff_literal(name) + ".nf\n" + roff_literal(texts::command_help(name))),
        std::string::npos);
  }
}

}  // namespace
}  // namespace quillmar::cli
