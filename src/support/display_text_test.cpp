/*
 * Runs a table of strings through display_text and compares the exact escapes, covering controls,
 * direction marks, separators and malformed UTF-8, along with plain text that must come back
 * unchanged.
 */
#include "support/display_text.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(DisplayTextTest, EscapesWhatCouldBreakALineOrTheTerminal) {
  const struct {
    const char* description;
    // A std::string rather than a C string, so that the NUL case can carry its explicit length of
    // 4; a C string would stop after the "a".
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain text and non-ASCII letters", "Ünïcode \"Quotes\" C:\\dir",
       "Ünïcode \"Quotes\" C:\\dir"},
      {"line breaks and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"escape sequences", "\x1b]0;title\x07", "\\u{1B}]0;title\\u{7}"},
      {"a NUL and DEL", std::string("a\0b\x7f", 4), "a\\u{0}b\\u{7F}"},
      {"a C1 control", "a\u0085b", "a\\u{85}b"},
      {"a right-to-left override", "abc\u202Egpj.exe", "abc\\u{202E}gpj.exe"},
      {"isolates and marks", "\u2066x\u2069\u200F\u061C", "\\u{2066}x\\u{2069}\\u{200F}\\u{61C}"},
      {"line and paragraph separators", "a\u2028b\u2029", "a\\u{2028}b\\u{2029}"},
      {"an invalid byte", "a\xffz", "a\\xFFz"},
      {"a truncated sequence, byte by byte", "\xe2\x80", "\\xE2\\x80"},
      {"a lone C1 byte is an invalid byte", "\x85", "\\x85"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(display_text(c.text), c.shown);
  }
}

}  // namespace
}  // namespace quillmar
