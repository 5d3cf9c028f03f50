/*
 * Runs read_command_line over tables of word lists, using a syntax with one flag and exactly one
 * operand. One test checks how accepted words are sorted, the other the full message for refused
 * ones.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace quillmar::cli {
namespace {

constexpr std::string_view kFlags[] = {"--replace"};
constexpr Syntax kOneOperand{kFlags, 1, 1};

// The last two members default to false, so a row gives them only when needed; a row that expects
// help must also spell out replace, which comes before it.
struct Case {
  const char* description;
  std::vector<std::string> words;
  std::vector<std::string> operands;
  bool replace = false;
  bool help = false;
};

TEST(CommandLineTest, ReadsOperandsFlagsAndTheEndOfOptions) {
  const Case cases[] = {
      {"one operand", {"Deep Work"}, {"Deep Work"}},
      {"flag before", {"--replace", "f.json"}, {"f.json"}, true},
      {"flag after", {"f.json", "--replace"}, {"f.json"}, true},
      {"-- makes a hyphen word an operand", {"--", "--replace"}, {"--replace"}},
      {"-- then a leading hyphen name", {"--replace", "--", "-x"}, {"-x"}, true},
      {"lone hyphen is an operand", {"-"}, {"-"}},
      {"help needs no operand", {"--help"}, {}, false, true},
      {"short help", {"x", "-h"}, {"x"}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto line = read_command_line("import", kOneOperand, c.words);
    // Stops the test before line-> is used on an error. The EXPECT checks below let the remaining
    // rows run after a mismatch.
    ASSERT_TRUE(line.ok()) << line.error();
    EXPECT_EQ(line->operands, c.operands);
    EXPECT_EQ(line->has("--replace"), c.replace);
    EXPECT_EQ(line->help, c.help);
  }
}

TEST(CommandLineTest, NamesTheWordAtFault) {
  const struct {
    const char* description;
    std::vector<std::string> words;
    // Compared whole, including the command name passed in the call. A doubled backslash in the
    // expected text is one backslash, so a line break in the word must come out as a backslash and
    // an n.
    std::string message;
  } cases[] = {
      {"unknown option", {"--force", "x"}, "quillmar import: unknown option \"--force\"."},
      {"missing operand", {"--replace"}, "quillmar import: missing operand."},
      {"extra operand", {"a", "b"}, "quillmar import: unexpected operand \"b\"."},
      {"a line break is shown escaped",
       {"a", "b\nc"},
       "quillmar import: unexpected operand \"b\\nc\"."},
      {"invalid bytes and a right-to-left override are shown escaped",
       {"a", "\xff\u202Etxt.exe"},
       "quillmar import: unexpected operand \"\\xFF\\u{202E}txt.exe\"."},
  };
  // --force is refused before operands are counted, while --replace alone fails the count because
  // a flag is not an operand.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto line = read_command_line("import", kOneOperand, c.words);
    ASSERT_FALSE(line.ok());
    EXPECT_EQ(line.error(), c.message);
  }
}

}  // namespace
}  // namespace quillmar::cli
