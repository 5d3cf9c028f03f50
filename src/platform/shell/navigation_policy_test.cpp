/*
 * Checks where navigation_target sends an address, with and without a click, and which pages
 * own_pages_pattern lets the bootstrap script into. Together the tests cover the border of our own
 * page: what may stay in the view and what gets the bridge.
 */
#include "platform/shell/navigation_policy.h"

#include <gtest/gtest.h>

#include "platform/shell/bootstrap_script.h"
#include "platform/shell/shell_configuration.h"

namespace quillmar::shell {
namespace {

constexpr std::string_view kOrigin = "quillmar-app://localhost";

TEST(NavigationPolicyTest, KeepsOurPageAndHandsOnlyClickedWebAndMailAddressesOut) {
  using enum NavigationTarget;
  // The first three cases pass false, since our page and the blank page stay in the view without a
  // click. The same mail address appears with both values, so only the gesture can explain the
  // different targets.
  struct Case {
    const char* description;
    std::string_view uri;
    bool user_gesture;
    NavigationTarget target;
  } cases[] = {
      {"our page", "quillmar-app://localhost/index.html", false, kView},
      {"our origin", "quillmar-app://localhost", false, kView},
      {"blank page", "about:blank", false, kView},
      {"an origin that only starts like ours", "quillmar-app://localhost.evil/x", true, kDropped},
      {"clicked web link", "https://example.com/a?b", true, kSystemOpener},
      {"clicked plain web link", "http://example.com/", true, kSystemOpener},
      {"clicked mail link", "mailto:someone@example.com", true, kSystemOpener},
      {"scheme in capitals", "HTTPS://example.com/", true, kSystemOpener},
      {"web link a script started", "https://example.com/", false, kDropped},
      {"mail link a script started", "mailto:someone@example.com", false, kDropped},
      {"clicked file address", "file:///etc/passwd", true, kDropped},
      {"clicked script address", "javascript:alert(1)", true, kDropped},
      {"clicked data address", "data:text/html,<p>x</p>", true, kDropped},
      {"clicked address of another program", "ssh://host/", true, kDropped},
      {"clicked link of our own scheme elsewhere", "quillmar://launch-workspace?v=1", true,
       kDropped},
      {"not an address", "::", true, kDropped},
      {"empty", "", true, kDropped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(navigation_target(c.uri, kOrigin, c.user_gesture), c.target);
  }
}

TEST(NavigationPolicyTest, TheBridgeIsInjectedIntoOurOwnPagesOnly) {
  EXPECT_EQ(own_pages_pattern(kPageOrigin), "quillmar-app://localhost/*");
  EXPECT_EQ(own_pages_pattern(kDevServerOrigin), "http://localhost/*");
}

}  // namespace
}  // namespace quillmar::shell
