/*
 * Runs validate_workspace_metadata over a table of small changes to a valid workspace. Each row
 * gives a change and the message expected from it, or null when the changed object must still
 * pass. Every row starts from a fresh fixture object, so rows do not affect each other, and the
 * object is compared with a copy afterwards to show that validation left it alone.
 */
#include "workspace_access/workspace_metadata.h"

#include <gtest/gtest.h>

#include <functional>

#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::workspace_access {
namespace {

using testing::valid_workspace;

// Messages are compared exactly, so rewording one in the validator breaks rows here. Rows with two
// faults pin down the order of the checks.
TEST(WorkspaceMetadataTest, GivesTheFirstFailingRulesMessage) {
  // 79 letters and one "é" make 80 characters but 81 bytes in UTF-8, so a limit counted in bytes
  // would wrongly refuse this name.
  const std::string name80 = std::string(79, 'a') + "é";
  struct Case {
    const char* description;
    // A std::function and not a plain function pointer, because the rows using `name80` capture
    // it.
    std::function<void(Json&)> change;
    const char* message;  // nullptr: passes
  } cases[] = {
      {"valid", [](Json&) {}, nullptr},
      {"not an object", [](Json& w) { w = Json::array(); }, "Missing workspace name"},
      {"a string", [](Json& w) { w = "workspace"; }, "Missing workspace name"},
      {"name a number", [](Json& w) { w["name"] = 5; }, "Missing workspace name"},
      {"name absent", [](Json& w) { w.erase("name"); }, "Missing workspace name"},
      {"name of spaces and tabs", [](Json& w) { w["name"] = " \t "; },
       "Invalid workspace name or description"},
      {"name of 80 characters, one outside ASCII", [&](Json& w) { w["name"] = name80; }, nullptr},
      {"name of 81 characters", [&](Json& w) { w["name"] = name80 + "b"; },
       "Invalid workspace name or description"},
      {"81st character a trimmable space", [&](Json& w) { w["name"] = name80 + " "; },
       "Invalid workspace name or description"},
      {"description absent", [](Json& w) { w.erase("description"); },
       "Missing workspace description"},
      {"empty description", [](Json& w) { w["description"] = ""; }, nullptr},
      {"description of 300", [](Json& w) { w["description"] = std::string(300, 'd'); }, nullptr},
      {"description of 301", [](Json& w) { w["description"] = std::string(301, 'd'); },
       "Invalid workspace name or description"},
      {"icon absent", [](Json& w) { w.erase("icon"); }, "Missing workspace icon"},
      {"icon capitalised", [](Json& w) { w["icon"] = "Code"; }, "Invalid workspace icon or accent"},
      {"accent absent", [](Json& w) { w["accent"] = nullptr; }, "Missing workspace accent"},
      {"accent capitalised", [](Json& w) { w["accent"] = "Persimmon"; },
       "Invalid workspace icon or accent"},
      {"createdAt absent", [](Json& w) { w.erase("createdAt"); }, "Missing workspace createdAt"},
      {"createdAt a date alone", [](Json& w) { w["createdAt"] = "2026-10-01"; },
       "Invalid workspace timestamp"},
      {"createdAt with a space", [](Json& w) { w["createdAt"] = "2026-10-01 09:00:00Z"; },
       "Invalid workspace timestamp"},
      {"updatedAt with millis and offset",
       [](Json& w) { w["updatedAt"] = "2026-10-01T09:00:00.123+02:00"; }, nullptr},
      {"updatedAt absent", [](Json& w) { w.erase("updatedAt"); }, "Missing workspace updatedAt"},
      {"folders absent", [](Json& w) { w.erase("folders"); }, "Invalid workspace resources"},
      {"websites an object", [](Json& w) { w["websites"] = Json::object(); },
       "Invalid workspace resources"},
      {"three empty lists", [](Json& w) { w["applications"] = w["websites"] = Json::array(); },
       nullptr},
      {"entry not an object", [](Json& w) { w["folders"] = {"x"}; }, "Missing resource ID"},
      {"entry id empty",
       [](Json& w) {
         // The outer braces make the array, the next pair an object, and the innermost ones its
         // key and value pairs. The id is present but empty, which is reported like an absent one.
         w["folders"] = {{{"id", ""}, {"path", "/"}}};
       },
       "Missing resource ID"},
      {"same id in two lists",
       [](Json& w) {
         // This replaces the folders only, so the clash depends on the fixture using "a1" in its
         // applications or websites.
         w["folders"] = {{{"id", "a1"}, {"path", "/"}}};
       },
       "Resource IDs must be unique"},
      {"application without bundleId", [](Json& w) { w["applications"][0].erase("bundleId"); },
       "Application bundle ID missing"},
      {"application bundleId a number", [](Json& w) { w["applications"][0]["bundleId"] = 1; },
       "Application bundle ID missing"},
      {"website label null", [](Json& w) { w["websites"][0]["label"] = nullptr; },
       "Website label missing"},
      {"unknown members",
       [](Json& w) {
         // Members no rule mentions are accepted, both on the workspace and inside an entry.
         w["shortcut"] = 3;
         w["websites"][0]["browserId"] = "com.google.Chrome";
       },
       nullptr},
      {"name checked before icon",
       [](Json& w) {
         // Both members are gone, yet only the name is reported, because the text check runs
         // before the appearance check.
         w.erase("name");
         w.erase("icon");
       },
       "Missing workspace name"},
      {"timestamps checked before resources",
       [](Json& w) {
         // The missing list would give "Invalid workspace resources" if the resources were checked
         // first.
         w.erase("folders");
         w["updatedAt"] = "x";
       },
       "Invalid workspace timestamp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Built anew for each row, since the change alters it in place.
    Json workspace = valid_workspace();
    c.change(workspace);
    // Copied after the change and before validation, so the comparison at the end sees only what
    // validation did.
    const Json before = workspace;
    const auto result = validate_workspace_metadata(workspace);
    if (c.message == nullptr) {
      EXPECT_TRUE(result.ok()) << result.error();
    } else {
      // Stops here when validation unexpectedly passes, as the next line needs an error to read.
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.message);
    }
    // Checked for passing and failing rows alike.
    EXPECT_EQ(workspace, before);
  }
}

}  // namespace
}  // namespace quillmar::workspace_access
