/*
 * Pins down how the text measures treat multi-byte, invalid and boundary input. The first two
 * tests run tables of described cases; the last checks the control-character rule directly, at
 * points inside and just outside its ranges.
 */
#include "support/text.h"

#include <gtest/gtest.h>

namespace quillmar::text {
namespace {

TEST(TextTest, CountsScalarsNotBytes) {
  struct Case {
    const char* description;
    std::string_view text;
    std::size_t bytes;
    std::size_t scalars;
  } cases[] = {
      {"ascii", "abc", 3, 3},
      {"two-byte", "é", 2, 1},
      {"three-byte", "€", 3, 1},
      {"four-byte emoji", "😀", 4, 1},
      {"invalid byte counts once",
       "\xff"
       "a",
       2, 2},
      {"truncated sequence", "\xe2\x82", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(utf8_byte_length(c.text), c.bytes);
    EXPECT_EQ(scalar_count(c.text), c.scalars);
  }
}

TEST(TextTest, TrimsUnicodeWhiteSpaceOnly) {
  struct Case {
    const char* description;
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"spaces and tabs", " \t name \t", "name"},
      {"no-break and ideographic spaces", "\u00a0\u3000name\u2003", "name"},
      {"only white space", " \t\n\u2028", ""},
      {"inner space kept", "a b", "a b"},
      {"zero width space is not white space", "\u200bname", "\u200bname"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(trim_white_space(c.text), c.trimmed);
  }
}

TEST(TextTest, FindsControlCharactersInBothRanges) {
  EXPECT_TRUE(has_control_character("a\nb"));
  // The explicit length carries the view past the NUL, where a plain literal would end and hide
  // it.
  EXPECT_TRUE(has_control_character(std::string_view("a\0b", 3)));
  EXPECT_TRUE(has_control_character("a\x7f"));
  EXPECT_TRUE(has_control_character("a\u0085"));
  EXPECT_TRUE(has_control_character("\u009f"));
  EXPECT_FALSE(has_control_character("a\u00a0b"));
  // The UTF-8 bytes of these letters include 0x9F and 0x82, which lie in the control range, so
  // this would fail if valid text were judged by bytes instead of scalars.
  EXPECT_FALSE(has_control_character("Größe €"));
}

}  // namespace
}  // namespace quillmar::text
