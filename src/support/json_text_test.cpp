/*
 * Holds the direct writers to the output of write_compact, so a change in either one's escaping
 * shows up here.
 */
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/json.h"

namespace quillmar::json {
namespace {

TEST(JsonTextTest, WritesWhatTheValueWriterWrites) {
  const std::string strings[] = {
      "",
      "plain",
      "quote \" and backslash \\ and solidus /",
      std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
      std::string("nul \0 inside", 12),
      "unicode caf\xC3\xA9 \xF0\x9F\x9A\x80 \xE2\x80\xA8",
  };
  for (const auto& text : strings) {
    SCOPED_TRACE(text);
    // The leading "x" proves that the function appends and does not overwrite. Strings with a NUL
    // inside need the explicit lengths above.
    std::string out = "x";
    append_string(out, text);
    EXPECT_EQ(out, "x" + write_compact(Json(text)));
  }
  // The maximum fills all 20 digits of the writer's buffer.
  for (const std::uint64_t number :
       {std::uint64_t{0}, std::uint64_t{42}, std::numeric_limits<std::uint64_t>::max()}) {
    std::string out;
    append_number(out, number);
    EXPECT_EQ(out, write_compact(Json(number)));
  }
}

}  // namespace
}  // namespace quillmar::json
