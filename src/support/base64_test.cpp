/*
 * Checks encoding and decoding against each other and against fixed texts, then the forms decoding
 * must refuse.
 */
#include "support/base64.h"

#include <gtest/gtest.h>

namespace quillmar::base64 {
namespace {

TEST(Base64Test, RoundTripsEveryTailLength) {
  // Lengths 0 to 6 cover each remainder modulo three, with and without whole groups before it.
  for (const std::string bytes : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    SCOPED_TRACE(bytes);
    const auto decoded = decode(encode(bytes));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes);
  }
  EXPECT_EQ(encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(encode(std::string("\xff\xfe", 2)), "//4=");
}

// "Zh==" differs from the accepted "Zg==" only in its last unused bit: 33 instead of 32.
TEST(Base64Test, RefusesNonCanonicalText) {
  struct Case {
    const char* description;
    const char* text;
  } cases[] = {
      {"missing padding", "Zm8"},       {"line break", "Zm9v\nYmFy"},
      {"url-safe alphabet", "-_8="},    {"padding in the middle", "Zg==Zm8="},
      {"non-zero unused bits", "Zh=="}, {"three padding characters", "Z==="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_FALSE(decode(c.text).has_value());
  }
}

}  // namespace
}  // namespace quillmar::base64
