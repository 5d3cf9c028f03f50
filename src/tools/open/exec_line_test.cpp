/*
 * Feeds Exec lines to expand_exec and has_file_field_code and compares the outcome with literal
 * argument lists, error texts or a yes or no. Nothing is started, so the tests need no desktop or
 * installed application. Expansion and refusal are driven by tables whose rows are independent and
 * share one constant entry; a row names its case through SCOPED_TRACE.
 */
#include "tools/open/exec_line.h"

#include <gtest/gtest.h>

namespace quillmar::tools {
namespace {

using Runs = std::vector<std::vector<std::string>>;
using Kind = ExecFill::Kind;

// The three values differ, so a mix-up of %c, %i and %k shows in the result. The name holds a
// space on purpose: the line is split before codes are replaced, so "--name=%c" stays one
// argument, "--name=Fixture Editor".
const ExecEntry kEntry{"Fixture Editor", "editor-icon", "/apps/org.example.Editor.desktop"};

TEST(ExecLineTest, ExpandsFieldCodesAndQuoting) {
  // Two is the smallest count at which %f and %F differ. The space and the "%20" must come through
  // unchanged, because items are put in after splitting and are not read again.
  const std::vector<std::string> two_targets = {"/home/me/a b", "https://example.com/?q=%20"};
  // Text that would mean something to a shell or to the Exec reader: quotes, a field code, a
  // command substitution. Each string must arrive as exactly one argument, "%u" included.
  const std::vector<std::string> typed = {"-n", "a b", "\"q\"", "%u", "$(touch x);", "'s'"};
  struct Case {
    const char* description;
    const char* exec;
    // An empty {} means kTargets with no items: still one run, and a word with a file code yields
    // no argument.
    ExecFill fill;
    // One inner list per start of the program: with two targets "prog --file=%f" gives two lists
    // of two arguments, "prog %F --end" one list of four.
    Runs runs;
  } cases[] = {
      {"plain words", "prog  -a\tb", {}, {{"prog", "-a", "b"}}},
      {"double quotes with the four escapes",
       R"(prog "a b" "q\"\`\$\\" "x\ny")",
       {},
       {{"prog", "a b", "q\"`$\\", "x\\ny"}}},
      {"empty quoted argument stays", R"(prog "" x)", {}, {{"prog", "", "x"}}},
      {"single quotes and a bare backslash, as GIO reads them",
       R"(sh -c 'a "b"' c\ d)",
       {},
       {{"sh", "-c", "a \"b\"", "c d"}}},
      {"%% anywhere is a percent sign", R"(prog 100%% "50%%")", {}, {{"prog", "100%", "50%"}}},
      {"%c %k and %i",
       "prog --name=%c %k %i",
       {},
       {{"prog", "--name=Fixture Editor", "/apps/org.example.Editor.desktop", "--icon",
         "editor-icon"}}},
      {"deprecated codes are removed", "prog %d %D %n %N %v %m -x", {}, {{"prog", "-x"}}},
      {"%F takes every target in one run",
       "prog %F --end",
       {Kind::kTargets, two_targets},
       {{"prog", "/home/me/a b", "https://example.com/?q=%20", "--end"}}},
      {"%U takes every target in one run",
       "prog %U",
       {Kind::kTargets, two_targets},
       {{"prog", "/home/me/a b", "https://example.com/?q=%20"}}},
      {"%f runs once per target",
       "prog --file=%f",
       {Kind::kTargets, two_targets},
       {{"prog", "--file=/home/me/a b"}, {"prog", "--file=https://example.com/?q=%20"}}},
      {"%u runs once per target",
       "prog %u",
       {Kind::kTargets, two_targets},
       {{"prog", "/home/me/a b"}, {"prog", "https://example.com/?q=%20"}}},
      {"no targets: the code goes", "prog --file=%f %U x", {}, {{"prog", "x"}}},
      {"no field code: targets appended, one run each",
       "prog -x",
       {Kind::kTargets, two_targets},
       {{"prog", "-x", "/home/me/a b"}, {"prog", "-x", "https://example.com/?q=%20"}}},
      {"only the first file code is filled",
       "prog %U %f",
       {Kind::kTargets, two_targets},
       {{"prog", "/home/me/a b", "https://example.com/?q=%20"}}},
      {"arguments replace %U exactly as typed",
       "prog --new %U --end",
       {Kind::kArguments, typed},
       {{"prog", "--new", "-n", "a b", "\"q\"", "%u", "$(touch x);", "'s'", "--end"}}},
      {"arguments replace %f in one run, each with its text",
       "prog --file=%f",
       {Kind::kArguments, {"a", "b"}},
       {{"prog", "--file=a", "--file=b"}}},
      {"arguments without a field code are appended",
       "prog -x",
       {Kind::kArguments, typed},
       {{"prog", "-x", "-n", "a b", "\"q\"", "%u", "$(touch x);", "'s'"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto runs = expand_exec(c.exec, kEntry, c.fill);
    // Reading the value needs a successful result, so a failure here ends the whole test and later
    // rows do not run.
    ASSERT_TRUE(runs.ok()) << runs.error();
    EXPECT_EQ(*runs, c.runs);
  }
}

TEST(ExecLineTest, LeavesOutAnIconItDoesNotHave) {
  // With no icon, "--icon" must go together with its value; otherwise "x" would be taken as the
  // icon.
  const auto runs = expand_exec("prog %i x", ExecEntry{"N", "", "/l"}, {});
  ASSERT_TRUE(runs.ok()) << runs.error();
  EXPECT_EQ(*runs, (Runs{{"prog", "x"}}));
}

TEST(ExecLineTest, RefusesMalformedLinesWithTheReason) {
  struct Case {
    const char* description;
    const char* exec;
    // Only the middle of the message; the shared prefix and the final period are added in the
    // comparison below.
    const char* reason;
  } cases[] = {
      {"empty", "  ", "it names no program"},
      {"only an empty quote", R"("" x)", "it names no program"},
      {"open quote", R"(prog "a b)", "a quote is not closed"},
      {"open single quote", "prog 'a", "a quote is not closed"},
      {"lone percent at the end", "prog 50%", "it ends with a lone %"},
      {"trailing backslash", "prog a\\", "it ends with a backslash"},
      {"unknown code", "prog %z", "%z is not a field code"},
      {"%F inside a word", "prog --files=%F", "%F does not stand alone as an argument"},
      {"%i inside a word", "prog x%i", "%i does not stand alone as an argument"},
      {"file code inside quotes", R"(prog "%f")", "%f stands inside quotes"},
      {"program from a field code", "%f --x", "its program is a field code"},
      {"program from the name", "%c", "its program is a field code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // A target is supplied so that "%f --x" is refused even though "/t" could fill the code and
    // become the program.
    const auto runs = expand_exec(c.exec, kEntry, {Kind::kTargets, {"/t"}});
    ASSERT_FALSE(runs.ok());
    EXPECT_EQ(runs.error(), std::string("Its Exec line is not valid: ") + c.reason + ".");
  }
  // Found by the fuzz target: a NUL after % once became an empty program.
  const auto nul = expand_exec(std::string_view(" %\0 x", 5), kEntry, {});
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error(), "Its Exec line is not valid: it holds a NUL byte.");
}

TEST(ExecLineTest, TellsWhetherAFileCodeIsThere) {
  for (const char* exec : {"prog %f", "prog --x=%u", "prog %F", "prog %U %f"}) {
    EXPECT_TRUE(has_file_field_code(exec)) << exec;
  }
  // "%%f" is a literal "%" followed by the letter f, also within single quotes, and %c, %k and %i
  // take no file. The line with the open quote fails to split, which counts as having no code.
  for (const char* exec : {"prog", "prog %%f", "prog %c %k %i", "prog \"%f", "prog '%%u'"}) {
    EXPECT_FALSE(has_file_field_code(exec)) << exec;
  }
}

}  // namespace
}  // namespace quillmar::tools
