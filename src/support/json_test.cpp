#include "support/json.h"

#include <gtest/gtest.h>

namespace quillmar::json {
namespace {

TEST(JsonTest, WritesCompactSortedRawUtf8) {
  const auto value = parse(R"({"name":"Café ☕","id":"x","b":[1,{"z":null,"a":true}]})");
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(write_compact(*value), R"({"b":[1,{"a":true,"z":null}],"id":"x","name":"Café ☕"})");
}

TEST(JsonTest, EscapesOnlyWhatJsonRequires) {
  const auto value = parse(R"(["q\"b\\s\/\b\f\n\r\t\u0001\u001f\u007f\u2028"])");
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(write_compact(*value), "[\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\u2028\"]");
}

TEST(JsonTest, ReportsParseErrors) {
  EXPECT_FALSE(parse("{").ok());
  EXPECT_FALSE(parse("\"\xff\"").ok());
  EXPECT_FALSE(parse("").ok());
}

}  // namespace
}  // namespace quillmar::json
