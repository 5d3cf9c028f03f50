/*
 * Runs read_call_message over texts on both sides of the size limit and over malformed ones,
 * comparing the exact error for each refusal.
 */
#include "platform/shell/call_message.h"

#include <gtest/gtest.h>

#include "commands/call_limits.h"

namespace quillmar::shell {
namespace {

// A call of exactly `size` bytes: a right and a padding string.
std::string call_of_size(std::size_t size) {
  // The frame is 27 bytes, so a size of 100 gets 73 padding characters. A size below 27 would wrap
  // around in the unsigned subtraction.
  const std::string frame = R"({"right":"invoke","pad":""})";
  return R"({"right":"invoke","pad":")" + std::string(size - frame.size(), 'x') + R"("})";
}

TEST(CallMessageTest, ReadsCallsUpToTheLimitAndRefusesTheRest) {
  struct Case {
    const char* description;
    std::string text;
    const char* error;  // nullptr: read
  };
  // The two sizes differ by one byte, which pins the limit as inclusive. The oversized text is
  // itself well formed, so its refusal can come from the length alone.
  const Case cases[] = {
      {"a call at the limit", call_of_size(commands::kMaxCallBytes), nullptr},
      {"one byte over the limit", call_of_size(commands::kMaxCallBytes + 1),
       commands::kCallTooLarge},
      {"not JSON", "{", kMalformedCall},
      {"not an object", "[]", kMalformedCall},
      {"no right", R"({"command":"list_workspaces"})", kMalformedCall},
      {"a right that is not a string", R"({"right":1})", kMalformedCall},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.description);
    const auto call = read_call_message(test.text);
    if (test.error == nullptr) {
      EXPECT_TRUE(call.ok());
    } else {
      // Asserted, so that error() is not read from a call that was accepted.
      ASSERT_FALSE(call.ok());
      EXPECT_EQ(call.error(), test.error);
    }
  }
}

}  // namespace
}  // namespace quillmar::shell
