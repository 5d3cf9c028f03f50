#include "workspace_access/workspace_payload.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmar::workspace_access {
namespace {

// Whether two values are the same down to the kind of every number (json::parse tells unsigned,
// signed and floating numbers apart, and code that reads a workspace may ask).
bool same_kinds(const Json& a, const Json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto member = a.begin(), other = b.begin(); member != a.end(); ++member, ++other) {
      if (member.key() != other.key() || !same_kinds(*member, *other)) return false;
    }
  } else if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same_kinds(a[i], b[i])) return false;
    }
  }
  return a == b;
}

// The reader takes a fast path for most texts and hands the rest to json::parse: either way it
// must give what json::parse gives, value or message.
TEST(PayloadReaderTest, ReadsEveryTextAsJsonParseDoes) {
  const std::string nested_128 = std::string(128, '[') + std::string(128, ']');
  const std::string nested_129 = std::string(129, '[') + std::string(129, ']');
  const std::string payload_of_a_workspace =
      R"({"accent":"persimmon","applications":[{"bundleId":"com.example.app0","id":"a0","name":"App 0"}],)"
      R"("createdAt":"2026-10-01T09:00:00.000Z","description":"Code. Build. Ship.","folders":[],)"
      R"("icon":"code","id":"ws0","name":"Entwicklung \u00fc \"quoted\" ✓","snapshot":null,)"
      R"("updatedAt":"2026-10-01T09:00:00.000Z","websites":[]})";
  const std::string texts[] = {
      payload_of_a_workspace,
      R"({"b":1,"a":2,"c":{"z":[],"y":{}}})",       // keys out of order
      R"({"a":1,"a":2,"b":{"x":true,"x":false}})",  // a key given twice keeps its last value
      R"([0,-0,1,-1,9223372036854775807,9223372036854775808,18446744073709551615,-9223372036854775808])",
      R"([18446744073709551616,-9223372036854775809,1.0,-0.0,1.5e300,2.5E-3,1e400])",
      R"(["\ud83d\ude00","\u0000","\/\b\f\n\r\t"])",
      R"(["\ud800"])",  // a lone surrogate
      R"(["\udc00 alone"])",
      "[1,2,]",
      "{\"a\":1} trailing",
      "",
      "  {\"a\" : [ true , false , null ] }  ",
      nested_128,
      nested_129,
      "\"caf\xc3\xa9\"",
      "\"caf\xe9\"",  // not UTF-8
  };
  PayloadReader reader;
  for (const auto& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    const auto expected = json::parse(text);
    const auto read = reader.read(text);
    ASSERT_EQ(read.ok(), expected.ok());
    if (expected.ok()) {
      EXPECT_TRUE(same_kinds(*read, *expected)) << json::write_compact(*read);
    } else {
      EXPECT_EQ(read.error(), expected.error());
    }
  }
}

}  // namespace
}  // namespace quillmar::workspace_access
