/*
 * Checks the search against a small fixed library of three workspaces. The find and narrow tests
 * compare whole id lists, so both the matches and their order count. The remaining tests cover
 * splitting a query line and the name and counts shown for a result.
 */
#include "desktop_search/workspace_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillmar::desktop_search {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Ids = std::vector<std::string>;

// Builds a full record; the description, icon and accent are the same in each, so a search that
// looked in them would show up as extra matches.
Json workspace(const char* id, const char* name, Json websites = Json::array(),
               Json folders = Json::array(), Json applications = Json::array()) {
  return Json{{"id", id},
              {"name", name},
              {"description", "Notes Über alles"},
              {"icon", "code"},
              {"accent", "ocean"},
              {"applications", std::move(applications)},
              {"websites", std::move(websites)},
              {"folders", std::move(folders)}};
}

// Library order is deliberately not alphabetical: results must keep it.
const Json kLibrary = Json::array({
    workspace("w-zeta", "Zeta Reports", Json::array({{{"url", "https://reports.example.com/q3"}}})),
    workspace("w-alpha", "Äpfel & Birnen", Json::array(),
              Json::array({{{"path", "/home/me/Projects/Orchard"}}})),
    workspace("w-mid", "Development",
              Json::array({{{"url", "https://git.example.org/"}}, {{"url", "https://docs.rs/"}}}),
              Json::array({{{"path", "/home/me/Projects/quill"}}}),
              Json::array({{{"name", "Terminal"}}})),
});

// Each row runs on its own against kLibrary. "example" occurs in a website address of both w-zeta
// and w-mid, and adding "quill", found only in the folder path of w-mid, leaves just that one.
TEST(FindWorkspaces, MatchesNameWebsitesAndFoldersInLibraryOrder) {
  struct Case {
    const char* description;
    Ids terms;
    Ids found;
  };
  const Case cases[] = {
      {"part of a name, case ignored", {"REPORT"}, {"w-zeta"}},
      {"non-ASCII case folded", {"äPFEL"}, {"w-alpha"}},
      {"part of a website's address", {"docs.rs"}, {"w-mid"}},
      {"part of a folder's path", {"orchard"}, {"w-alpha"}},
      {"several matches keep library order", {"example"}, {"w-zeta", "w-mid"}},
      {"every term must match", {"example", "quill"}, {"w-mid"}},
      {"terms may match different fields", {"develop", "git"}, {"w-mid"}},
      {"terms are trimmed", {"  zeta "}, {"w-zeta"}},
      {"the description is not searched", {"über"}, {}},
      {"application names are not searched", {"terminal"}, {}},
      {"no terms find nothing", {}, {}},
      {"blank terms find nothing", {" ", ""}, {}},
      {"no match", {"nothing-like-this"}, {}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since the rows share one expectation.
    SCOPED_TRACE(c.description);
    EXPECT_THAT(find_workspaces(kLibrary, c.terms), ElementsAreArray(c.found));
  }
}

TEST(NarrowWorkspaces, KeepsOnlyPreviousResultsThatStillMatchInLibraryOrder) {
  // The previous ids are given in the opposite order to the library, so this passes only if
  // library order wins.
  EXPECT_THAT(narrow_workspaces(kLibrary, {"w-mid", "w-zeta"}, {"example"}),
              ElementsAre("w-zeta", "w-mid"));
  // w-mid has "example" but not "zeta"; w-zeta has both but was not a previous result, so nothing
  // is left.
  EXPECT_THAT(narrow_workspaces(kLibrary, {"w-mid"}, {"example", "zeta"}), ElementsAre());
  // All three workspaces contain a "p", so the result is cut down by the previous ids alone, and
  // w-gone drops out because the library has no such record.
  EXPECT_THAT(narrow_workspaces(kLibrary, {"w-gone", "w-alpha"}, {"p"}), ElementsAre("w-alpha"));
}

TEST(QueryTerms, SplitsAtUnicodeWhiteSpace) {
  EXPECT_THAT(query_terms("  dev\u00a0git\tdocs  "), ElementsAre("dev", "git", "docs"));
  EXPECT_THAT(query_terms("Äpfel"), ElementsAre("Äpfel"));
  EXPECT_THAT(query_terms(" \n "), ElementsAre());
}

TEST(ResultMetas, GivesNameAndCountsInTheOrderAskedLeavingOutUnknownIds) {
  const auto metas = result_metas(kLibrary, {"w-mid", "w-gone", "w-zeta"});
  // Stops the test here on a wrong size, because the lines below index into the list.
  ASSERT_EQ(metas.size(), 2u);
  EXPECT_EQ(metas[0].id, "w-mid");
  EXPECT_EQ(metas[0].name, "Development");
  // One record covers both the singular and the plural form; the next covers zero, which takes the
  // plural.
  EXPECT_EQ(metas[0].description, "1 application, 2 websites, 1 folder");
  EXPECT_EQ(metas[1].name, "Zeta Reports");
  EXPECT_EQ(metas[1].description, "0 applications, 1 website, 0 folders");
}

TEST(ResultMetas, ShowsANameWithALineBreakOnOneLine) {
  const auto library = Json::array({workspace("w-1", "Two\nLines")});
  // The line break comes out as a visible backslash followed by n, not as a space.
  EXPECT_EQ(result_metas(library, {"w-1"}).at(0).name, "Two\\nLines");
}

}  // namespace
}  // namespace quillmar::desktop_search
