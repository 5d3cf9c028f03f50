/*
 * Checks the form of a new token and that the comparison accepts nothing but an exact match.
 */
#include "platform/shell/call_token.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillmar::shell {
namespace {

TEST(CallTokenTest, IsThirtyTwoHexDigitsAndNewEachTime) {
  const std::string first = new_call_token();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  })) << first;
  // Two tokens of 16 random bytes being equal by chance is too unlikely to upset the test.
  EXPECT_NE(new_call_token(), first);
}

TEST(CallTokenTest, AcceptsOnlyTheWholeToken) {
  const std::string token = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* description;
    std::string given;
    bool accepted;
  };
  // The shorter and longer texts fail on length. The changed last digit passes that check and
  // fails on the final byte, where 'f' and 'e' differ by the bits 0x03.
  const Case cases[] = {
      {"the token", token, true},
      {"empty", "", false},
      {"a prefix", token.substr(0, 31), false},
      {"one more character", token + "0", false},
      {"the last digit differs", token.substr(0, 31) + "e", false},
      {"upper case", "0123456789ABCDEF0123456789ABCDEF", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(is_call_token(c.given, token), c.accepted);
  }
}

}  // namespace
}  // namespace quillmar::shell
