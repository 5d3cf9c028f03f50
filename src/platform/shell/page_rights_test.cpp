/*
 * Pins the names the page is granted and both wordings of a refusal.
 */
#include "platform/shell/page_rights.h"

#include <gtest/gtest.h>

namespace quillmar::shell {
namespace {

// The refused rows include near misses as well as foreign names: matching is case-sensitive and
// trims nothing, so "Invoke" and "invoke " both fail, and the empty name matches no row.
TEST(PageRightsTest, GrantsOnlyTheListedRights) {
  struct Case {
    const char* name;
    bool granted;
  };
  const Case cases[] = {
      {"invoke", true},
      {"event.listen", true},
      {"event.unlisten", true},
      {"event.emit", true},
      {"deep_link.get_current", true},
      {"app.name", true},
      {"app.version", true},
      {"app.identifier", true},
      {"window.inner_size", true},
      {"window.setSize", false},
      {"window.close", false},
      {"window.minimize", false},
      {"Invoke", false},
      {"invoke ", false},
      {"sql.execute", false},
      {"opener.open", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure, since all rows share the one expectation below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find_page_right(c.name).has_value(), c.granted);
  }
}

TEST(PageRightsTest, RefusalNamesTheRequest) {
  // This name takes the branch for the window prefix, sql.execute the general one.
  EXPECT_EQ(refusal_message("window.setSize"),
            "The page cannot change Quillmar's window: window.setSize is not allowed.");
  EXPECT_EQ(refusal_message("sql.execute"), "The page is not allowed to use sql.execute.");
}

}  // namespace
}  // namespace quillmar::shell
