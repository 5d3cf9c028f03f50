/*
 * Checks the reader of saved resources from JSON text to typed lists. Two tests read well-formed
 * documents and compare the resulting members, among them absent, null and unknown ones; two run
 * tables of faulty documents, the first asking only that reading fails, the second also comparing
 * the message. All go through read_saved_resources_from_text, so parsing, list walking and entry
 * reading are covered together.
 */
#include "workspace_access/saved_resources.h"

#include <gtest/gtest.h>

namespace quillmar::workspace_access {
namespace {

// The entries carry members the reader has no place for, such as `id`, `x` and `label`, and
// reading must still succeed. Null and absent optional members are both present in the data.
TEST(SavedResourcesTest, ReadsTheThreeListsIgnoringUnknownMembers) {
  const auto resources = read_saved_resources_from_text(R"({
    "applications":[{"id":"a","name":"Mail","bundleId":null,"path":"/Applications/Mail.app","x":1},
                    {"id":"b","name":"Notes","bundleId":"com.apple.Notes","path":null}],
    "websites":[{"id":"w","url":"https://example.com","label":"Example"}],
    "folders":[{"id":"f","path":"~/Projects","bookmark":null},
               {"id":"g","path":"/srv","bookmark":"AAAA","securityScoped":true}]})");
  // An assertion that ends the test, because the lines below reach into the value and there is
  // none after a failure.
  ASSERT_TRUE(resources.ok()) << resources.error();
  ASSERT_EQ(resources->applications.size(), 2u);
  // `path` is an optional, so this comparison holds only when it has a value and that value is
  // equal.
  EXPECT_EQ(resources->applications[0].path, "/Applications/Mail.app");
  EXPECT_FALSE(resources->applications[0].bundle_id.has_value());
  EXPECT_EQ(resources->applications[1].bundle_id, "com.apple.Notes");
  EXPECT_FALSE(resources->applications[1].path.has_value());
  EXPECT_EQ(resources->websites.at(0).url, "https://example.com");
  // The first folder has no `securityScoped` at all, which must read as false.
  EXPECT_FALSE(resources->folders[0].security_scoped);
  EXPECT_FALSE(resources->folders[0].bookmark.has_value());
  EXPECT_TRUE(resources->folders[1].security_scoped);
}

// Covers faults at each depth: the text, the top-level value, a list, an entry and a member.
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
  // The description is attached to a failure's output, which is how a failing row of the table is
  // found.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Only the failure is checked, not its cause. A new row should therefore hold a single fault,
    // or it could pass because of a different one.
    EXPECT_FALSE(read_saved_resources_from_text(c.json).ok());
  }
}

// Each launch option appears both given and left out, and `openWith` also as null.
TEST(SavedResourcesTest, ReadsTheLaunchOptions) {
  const auto resources = read_saved_resources_from_text(R"({
    "applications":[{"name":"Editor","arguments":["--new-window"," a b ","%u"]},{"name":"Plain"}],
    "websites":[{"url":"https://example.com","openWith":{"name":"Chromium",
                 "path":"/usr/share/applications/chromium.desktop","bundleId":null,"extra":1}},
                {"url":"https://example.org","openWith":null}],
    "folders":[{"path":"/srv","openWith":{"name":"Code","path":"/opt/code.desktop",
                "bundleId":"com.visualstudio.code"}},{"path":"/tmp"}]})");
  ASSERT_TRUE(resources.ok()) << resources.error();
  // The arguments must arrive untouched: the spaces around " a b " stay and "%u" is not expanded.
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ(resources->applications[0].arguments,
            (std::vector<std::string>{"--new-window", " a b ", "%u"}));
  EXPECT_TRUE(resources->applications[1].arguments.empty());
  // OpenWith's defaulted equality compares all three members, so this also checks that a null
  // `bundleId` became nullopt and that `extra` did no harm.
  EXPECT_EQ(resources->websites[0].open_with,
            (OpenWith{"Chromium", "/usr/share/applications/chromium.desktop", std::nullopt}));
  EXPECT_FALSE(resources->websites[1].open_with.has_value());
  EXPECT_EQ(resources->folders[0].open_with,
            (OpenWith{"Code", "/opt/code.desktop", "com.visualstudio.code"}));
  // Absent here and null for the second website above: both mean no chosen application.
  EXPECT_FALSE(resources->folders[1].open_with.has_value());
}

// The messages are compared because the launch options have their own wording, including the
// `openWith` prefix for faults inside that object.
TEST(SavedResourcesTest, RefusesLaunchOptionsOfTheWrongTypeWithTheirDescription) {
  struct Case {
    const char* description;
    const char* json;
    // The whole expected message, compared for equality and not as a fragment.
    const char* error;
  } cases[] = {
      {"arguments a string",
       R"({"applications":[{"name":"A","arguments":"-x"}],"websites":[],"folders":[]})",
       "invalid type for `arguments`: expected a list of strings"},
      {"arguments null",
       R"({"applications":[{"name":"A","arguments":null}],"websites":[],"folders":[]})",
       "invalid type for `arguments`: expected a list of strings"},
      {"an argument a number",
       R"({"applications":[{"name":"A","arguments":["a",1]}],"websites":[],"folders":[]})",
       "invalid type for `arguments`: expected a list of strings"},
      {"openWith a string",
       R"({"applications":[],"websites":[{"url":"https://x","openWith":"Chromium"}],"folders":[]})",
       "invalid type for `openWith`: expected an object or null"},
      {"openWith without a path",
       R"({"applications":[],"websites":[],"folders":[{"path":"/","openWith":{"name":"C"}}]})",
       "`openWith`: missing field `path`"},
      {"openWith bundleId a number",
       R"({"applications":[],"websites":[],"folders":[{"path":"/","openWith":{"name":"C","path":"/c.app","bundleId":3}}]})",
       "`openWith`: invalid type for `bundleId`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto resources = read_saved_resources_from_text(c.json);
    // Ends the test at the first document that is accepted, since there is then no error to
    // compare.
    ASSERT_FALSE(resources.ok());
    EXPECT_EQ(resources.error(), c.error);
  }
}

}  // namespace
}  // namespace quillmar::workspace_access
