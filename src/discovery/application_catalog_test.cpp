/*
 * Takes one catalogue through replace, add_missing and replace again, checking lookups and
 * snapshots between the steps, so each expectation depends on the calls before it.
 */
#include "discovery/application_catalog.h"

#include <gtest/gtest.h>

namespace quillmar::discovery {
namespace {

// The path doubles as the id, which is why looking up "/c.app" gives back "/c.app".
InstalledApplication app(const std::string& path, const std::string& name) {
  return {path, name, std::nullopt, path};
}

TEST(ApplicationCatalogTest, ReplacesExtendsAndFindsByExactId) {
  ApplicationCatalog catalog;
  EXPECT_EQ(catalog.path_of("/a.app").error(), "Application is not in the discovered catalog");
  EXPECT_EQ(*catalog.snapshot(), std::nullopt) << "nothing was discovered yet";

  ASSERT_TRUE(catalog.replace({app("/a.app", "A"), app("/b.app", "B")}).ok());
  ASSERT_TRUE(catalog.add_missing({app("/b.app", "B again"), app("/c.app", "C")}).ok());
  EXPECT_EQ(*catalog.path_of("/c.app"), "/c.app");
  // Ids are compared byte for byte, so a difference in case alone is a miss.
  EXPECT_FALSE(catalog.path_of("/C.app").ok());

  // A later discovery replaces everything, the running additions included.
  ASSERT_TRUE(catalog.replace({app("/a.app", "A")}).ok());
  EXPECT_EQ(catalog.path_of("/c.app").error(), "Application is not in the discovered catalog");
  EXPECT_EQ(*catalog.path_of("/a.app"), "/a.app");
  EXPECT_EQ(*catalog.snapshot(), std::vector<InstalledApplication>{app("/a.app", "A")});
  // Replacing with nothing still counts as a discovery, so the snapshot holds an empty list.
  ASSERT_TRUE(catalog.replace({}).ok());
  EXPECT_EQ(*catalog.snapshot(), std::vector<InstalledApplication>{}) << "found none: not unknown";
}

}  // namespace
}  // namespace quillmar::discovery
