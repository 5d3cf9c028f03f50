/*
 * Checks the JSON helpers from text to text: the exact bytes written, the texts refused, and the
 * wording of the refusals. The table tests hold an optional expectation in each row, where nullopt
 * means the text must be accepted. The limit of 128 is spelled out in the cases, so changing
 * kMaxDepth means changing them as well.
 */
#include "support/json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmar::json {
namespace {

TEST(JsonTest, WritesCompactSortedRawUtf8) {
  const auto value = parse(R"({"name":"Café ☕","id":"x","b":[1,{"z":null,"a":true}]})");
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(write_compact(*value), R"({"b":[1,{"a":true,"z":null}],"id":"x","name":"Café ☕"})");
}

// The escaped solidus comes back bare, while U+007F and U+2028 come back as raw bytes. Only the
// quote, the backslash and characters below 0x20 stay escaped.
TEST(JsonTest, EscapesOnlyWhatJsonRequires) {
  const auto value = parse(R"(["q\"b\\s\/\b\f\n\r\t\u0001\u001f\u007f\u2028"])");
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(write_compact(*value), "[\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\u2028\"]");
}

// An unclosed object, a byte that is not UTF-8, and an empty text each fail as a result, with no
// exception reaching the caller.
TEST(JsonTest, ReportsParseErrors) {
  EXPECT_FALSE(parse("{").ok());
  EXPECT_FALSE(parse("\"\xff\"").ok());
  EXPECT_FALSE(parse("").ok());
}

// Repeats the opening and closing text `depth` times around `inside`. An `inside` of "{}" adds a
// level of its own, so 127 wrapped objects make 128 levels.
std::string nested(int depth, std::string_view open, std::string_view close,
                   std::string_view inside = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inside;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonTest, RefusesDeeperNestingThanTheLimit) {
  const std::string too_deep = "JSON nested deeper than 128 levels is not accepted";
  struct Case {
    const char* description;
    std::string text;
    std::optional<std::string> error;
  } cases[] = {
      {"arrays at the limit", nested(128, "[", "]"), std::nullopt},
      {"arrays one deeper", nested(129, "[", "]"), too_deep},
      {"objects at the limit", nested(127, "{\"a\":", "}", "{}"), std::nullopt},
      {"objects one deeper", nested(128, "{\"a\":", "}", "{}"), too_deep},
      {"brackets inside a string do not count", "[\"" + std::string(1000, '[') + "\"]",
       std::nullopt},
      {"a hostile depth, unclosed", std::string(1'000'000, '['), too_deep},
      {"a hostile depth, closed", nested(200'000, "[", "]"), too_deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The unclosed text yields the depth message and not a syntax error, because parsing stops at
    // the 129th bracket, long before the missing end is noticed.
    const auto value = parse(c.text);
    if (!c.error) {
      ASSERT_TRUE(value.ok()) << value.error();
      // What was accepted can be copied, written and walked.
      const Json copy = *value;
      // A Json is already sorted, so its ordered copy must write the same bytes.
      EXPECT_EQ(write_compact(to_ordered(copy)), write_compact(*value));
    } else {
      ASSERT_FALSE(value.ok());
      EXPECT_EQ(value.error(), *c.error);
    }
  }
}

// Keys are compared per object and after unescaping, so siblings, or a parent and its child, may
// share a key.
TEST(JsonTest, ParseUniqueKeysRefusesAKeyGivenTwiceInOneObject) {
  struct Case {
    const char* description;
    std::string text;
    std::optional<std::string> repeated;
  } cases[] = {
      {"the same key at the top", R"({"version":2,"version":1})", "version"},
      {"the same key in a nested object", R"({"a":[{"b":1,"c":{},"b":2}]})", "b"},
      {"the same key in sibling objects", R"([{"b":1},{"b":2}])", std::nullopt},
      {"the same key in parent and child", R"({"b":{"b":1}})", std::nullopt},
      {"keys equal once unescaped", R"({"\u0061":1,"a":2})", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    std::string repeated;
    const auto value = parse_unique_keys(c.text, &repeated);
    if (!c.repeated) {
      ASSERT_TRUE(value.ok()) << value.error();
      // With no repeated key, both parse functions must give the same value.
      EXPECT_EQ(*value, *parse(c.text));
    } else {
      ASSERT_FALSE(value.ok());
      EXPECT_EQ(value.error(), "the key \"" + *c.repeated + "\" is given twice");
      EXPECT_EQ(repeated, *c.repeated);
    }
  }
  // The depth limit holds here as well, and the key argument may be left out.
  EXPECT_EQ(parse_unique_keys(nested(129, "[", "]")).error(),
            "JSON nested deeper than 128 levels is not accepted");
}

}  // namespace
}  // namespace quillmar::json
