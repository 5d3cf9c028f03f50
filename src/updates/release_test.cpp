/*
 * Tests the release reader and the JSON writers. Accepted bodies sit on the limits or carry
 * oddities that must survive or be dropped, refused ones come from the list in release_bodies.h,
 * and the writers are compared as exact text.
 */
#include "updates/release.h"

#include <gtest/gtest.h>

#include <string>

#include "updates/testing/release_bodies.h"

namespace quillmar::updates {
namespace {

using testing::notes_of;
using testing::record;

TEST(ParseReleaseTest, ReadsTheRecordUnchanged) {
  // Leading zeros are valid and stay: turning the parts into numbers would give 1.2.3 and fail
  // here.
  auto release = parse_release(R"({"version":"01.002.0003","notes":["Faster start","Fixes ü"]})");
  ASSERT_TRUE(release.ok()) << release.error();
  EXPECT_EQ(release->version, "01.002.0003");
  EXPECT_EQ(release->notes, (std::vector<std::string>{"Faster start", "Fixes ü"}));
}

TEST(ParseReleaseTest, DropsExtraKeys) {
  auto release =
      parse_release(R"({"channel":"beta","version":"1.2.3","notes":[],"download":{"a":1}})");
  ASSERT_TRUE(release.ok()) << release.error();
  // Writing the release back shows that neither the plain nor the nested extra key is kept.
  EXPECT_EQ(json::write_compact(to_json(*release)), R"({"version":"1.2.3","notes":[]})");
}

TEST(ParseReleaseTest, AcceptsTheLimits) {
  struct Case {
    const char* description;
    std::string body;
  };
  const Case cases[] = {
      {"eight digits in each part", record("12345678.12345678.12345678")},
      {"no notes", record("1.0.0", "[]")},
      {"30 notes", record("1.0.0", notes_of(30, 1))},
      {"a note of 2,000 bytes", record("1.0.0", notes_of(1, 2000))},
      {"a note of 1,000 two-byte characters", record(
                                                  "1.0.0", "[\"" +
                                                               [] {
                                                                 std::string text;
                                                                 // "é" takes two bytes in UTF-8, so 1,000 of them
                                                                 // make exactly 2,000 bytes, the largest note
                                                                 // accepted.
                                                                 for (int i = 0; i < 1000; ++i)
                                                                   text += "é";
                                                                 return text;
                                                               }() +
                                                               "\"]")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto release = parse_release(c.body);
    EXPECT_TRUE(release.ok()) << release.error();
  }
}

TEST(ParseReleaseTest, RefusesEveryOtherShape) {
  for (const auto& c : testing::refused_records()) {
    SCOPED_TRACE(c.description);
    auto release = parse_release(c.body);
    ASSERT_FALSE(release.ok());
    // The text is spelled out so that a change of kInvalidRelease shows up here.
    EXPECT_EQ(release.error(), "Invalid release information");
  }
}

TEST(UpdateCheckTest, WritesItsKeysInOrder) {
  const UpdateCheck check{"0.1.18", {"0.2.0", {"One", "Two"}}};
  // Exact text, so swapping two keys fails although the JSON would mean the same.
  EXPECT_EQ(json::write_compact(to_json(check)),
            R"({"currentVersion":"0.1.18","release":{"version":"0.2.0","notes":["One","Two"]}})");
}

}  // namespace
}  // namespace quillmar::updates
