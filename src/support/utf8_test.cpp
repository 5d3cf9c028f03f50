#include "support/utf8.h"

#include <gtest/gtest.h>

namespace quillmar::utf8 {
namespace {

TEST(Utf8Test, DecodeLossyReplacesEachInvalidByteAndKeepsTheRest) {
  struct Case {
    const char* description;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"valid text unchanged", "Grüße, 世界", "Grüße, 世界"},
      {"a lone continuation byte", "a\x80z", "a\uFFFDz"},
      {"a truncated sequence at the end", "ok\xE4\xB8", "ok\uFFFD\uFFFD"},
      {"an overlong form", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"empty", "", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.description);
    EXPECT_EQ(decode_lossy(test.bytes), test.expected);
    EXPECT_TRUE(is_valid(decode_lossy(test.bytes)));
  }
}

}  // namespace
}  // namespace quillmar::utf8
