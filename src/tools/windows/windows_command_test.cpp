/*
 * Checks the argument parser by calling it directly with argument vectors. The first test looks at
 * what the accepted forms yield, the second at the exact message for refused ones, and the third
 * at both sides of the window limit. The messages are compared in full, so a change of wording in
 * the parser has to be made here too.
 */
#include "tools/windows/windows_command.h"

#include <gtest/gtest.h>

#include "tools/windows/window_snapshot.h"

namespace quillmar::tools {
namespace {

using Kind = WindowsCommand::Kind;

TEST(WindowsCommandTest, ReadsTheThreeCommands) {
  EXPECT_EQ(parse_windows_arguments({"snapshot"})->kind, Kind::kSnapshot);
  EXPECT_EQ(parse_windows_arguments({"arrange"})->kind, Kind::kArrange);
  const auto close = parse_windows_arguments({"close", "5", "0x1a00007", "0x2"});
  ASSERT_TRUE(close.ok()) << close.error();
  EXPECT_EQ(close->kind, Kind::kClose);
  EXPECT_EQ(close->wait, std::chrono::seconds(5));
  EXPECT_EQ(close->ids, (std::vector<std::string>{"0x1a00007", "0x2"}));
}

TEST(WindowsCommandTest, RefusesOtherArguments) {
  const std::string seconds_message =
      "The waiting time must be a whole number of seconds from 1 to 60";
  // The id with a trailing newline is expected back without it, since the parser passes a refused
  // id through outside_text.
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, kWindowsUsage},
      {{"snapshot", "extra"}, kWindowsUsage},
      {{"arrange", "-"}, kWindowsUsage},
      {{"close"}, kWindowsUsage},
      {{"close", "5"}, kWindowsUsage},
      {{"list"}, kWindowsUsage},
      {{"close", "0", "0x1"}, seconds_message},
      {{"close", "61", "0x1"}, seconds_message},
      {{"close", "-1", "0x1"}, seconds_message},
      {{"close", "+5", "0x1"}, seconds_message},
      {{"close", "005", "0x1"}, seconds_message},
      {{"close", "5s", "0x1"}, seconds_message},
      {{"close", "5", ""}, "Not a window id: "},
      {{"close", "5", "0x1\n"}, "Not a window id: 0x1"},
      {{"close", "5", "0x1", "0x1"}, "The window 0x1 is named twice"},
  };
  for (const auto& c : cases) {
    // The rows share the same assertions, so the trace tells which arguments failed.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto command = parse_windows_arguments(c.arguments);
    ASSERT_FALSE(command.ok());
    EXPECT_EQ(command.error(), c.message);
  }
}

TEST(WindowsCommandTest, ClosesAtMostTheWindowLimit) {
  std::vector<std::string> arguments = {"close", "1"};
  // The bound is inclusive, so this adds one id more than the limit. Counting from 1 keeps the ids
  // distinct and avoids 0x0.
  for (std::size_t index = 0; index <= kMaxWindows; ++index) {
    arguments.push_back("0x" + std::to_string(index + 1));
  }
  const auto command = parse_windows_arguments(arguments);
  ASSERT_FALSE(command.ok());
  EXPECT_EQ(command.error(), "At most 100 windows can be closed at once");
  // Without the last id the list is exactly at the limit and must pass, which shows that the
  // number alone caused the refusal.
  arguments.pop_back();
  EXPECT_TRUE(parse_windows_arguments(arguments).ok());
}

}  // namespace
}  // namespace quillmar::tools
