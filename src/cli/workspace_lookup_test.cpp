#include "cli/workspace_lookup.h"

#include <gtest/gtest.h>

namespace quillmar::cli {
namespace {

std::vector<std::string> ids(const Lookup& lookup) {
  std::vector<std::string> out;
  for (const auto& workspace : lookup.matches) out.push_back(workspace.at("id"));
  return out;
}

TEST(WorkspaceLookupTest, PrefersIdThenExactNameThenCaseFreeName) {
  const Json library = Json::parse(R"([
    {"id": "w1", "name": "Writing"},
    {"id": "w2", "name": "w1"},
    {"id": "w3", "name": "Research"},
    {"id": "w4", "name": "research"},
    {"id": "w5", "name": "Études"},
    {"id": "w6", "name": "Twin"},
    {"id": "w7", "name": "Twin"}
  ])");
  const struct {
    const char* query;
    std::vector<std::string> ids;
  } cases[] = {
      {"w1", {"w1"}},              // the id wins over w2's name
      {"Research", {"w3"}},        // the exact name wins over a case-free match
      {"RESEARCH", {"w3", "w4"}},  // two case-free matches
      {"writing", {"w1"}},
      {"éTUDES", {"w5"}},      // case mapping beyond ASCII
      {"Twin", {"w6", "w7"}},  // two exact names
      {"Writ", {}},            // no prefixes
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(ids(find_workspace(library, c.query)), c.ids);
  }
}

}  // namespace
}  // namespace quillmar::cli
