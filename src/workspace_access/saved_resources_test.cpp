#include "workspace_access/saved_resources.h"

#include <gtest/gtest.h>

namespace quillmar::workspace_access {
namespace {

TEST(SavedResourcesTest, ReadsTheThreeListsIgnoringUnknownMembers) {
  const auto resources = read_saved_resources_from_text(R"({
    "applications":[{"id":"a","name":"Mail","bundleId":null,"path":"/Applications/Mail.app","x":1},
                    {"id":"b","name":"Notes","bundleId":"com.apple.Notes","path":null}],
    "websites":[{"id":"w","url":"https://example.com","label":"Example"}],
    "folders":[{"id":"f","path":"~/Projects","bookmark":null},
               {"id":"g","path":"/srv","bookmark":"AAAA","securityScoped":true}]})");
  ASSERT_TRUE(resources.ok()) << resources.error();
  ASSERT_EQ(resources->applications.size(), 2u);
  EXPECT_EQ(resources->applications[0].path, "/Applications/Mail.app");
  EXPECT_FALSE(resources->applications[0].bundle_id.has_value());
  EXPECT_EQ(resources->applications[1].bundle_id, "com.apple.Notes");
  EXPECT_FALSE(resources->applications[1].path.has_value());
  EXPECT_EQ(resources->websites.at(0).url, "https://example.com");
  EXPECT_FALSE(resources->folders[0].security_scoped);
  EXPECT_FALSE(resources->folders[0].bookmark.has_value());
  EXPECT_TRUE(resources->folders[1].security_scoped);
}

TEST(SavedResourcesTest, RefusesWrongTypesAndMissingLists) {
  struct Case {
    const char* description;
    const char* json;
  } cases[] = {
      {"not JSON", "{"},
      {"not an object", "[]"},
      {"folders missing", R"({"applications":[],"websites":[]})"},
      {"application name a number", R"({"applications":[{"name":1}],"websites":[],"folders":[]})"},
      {"bundleId a number",
       R"({"applications":[{"name":"A","bundleId":2}],"websites":[],"folders":[]})"},
      {"website without url", R"({"applications":[],"websites":[{"label":"x"}],"folders":[]})"},
      {"securityScoped null",
       R"({"applications":[],"websites":[],"folders":[{"path":"/","securityScoped":null}]})"},
      {"bookmark a boolean",
       R"({"applications":[],"websites":[],"folders":[{"path":"/","bookmark":true}]})"},
      {"entry a string", R"({"applications":[],"websites":["https://x"],"folders":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_FALSE(read_saved_resources_from_text(c.json).ok());
  }
}

}  // namespace
}  // namespace quillmar::workspace_access
