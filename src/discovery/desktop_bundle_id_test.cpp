/*
 * Runs the bundle ID lookup over a table of desktop file IDs, from reverse-DNS names and browsers
 * to malformed ones, and compares each result with the expected one.
 */
#include "discovery/desktop_bundle_id.h"

#include <gtest/gtest.h>

namespace quillmar::discovery {
namespace {

TEST(DesktopBundleIdTest, TakesReverseDnsIdsAndKnownBrowsers) {
  struct Case {
    const char* desktop_id;
    // No value means that the lookup must answer none.
    std::optional<std::string> bundle_id;
  } cases[] = {
      {"org.gnome.Nautilus.desktop", "org.gnome.Nautilus"},
      {"org.mozilla.firefox.desktop", "org.mozilla.firefox"},
      {"firefox-esr.desktop", "org.mozilla.firefox"},
      {"google-chrome.desktop", "com.google.Chrome"},
      {"chromium.desktop", "org.chromium.Chromium"},
      {"vim.desktop", std::nullopt},
      {"org.example.my_app.desktop", std::nullopt},  // "_" is not allowed in a bundle ID
      {"org..example.desktop", std::nullopt},
      {".hidden.desktop", std::nullopt},
      {"org.gnome.Nautilus", std::nullopt},  // not a desktop file ID
  };
  for (const auto& c : cases) {
    // Adds the ID to a failure's message, since the rows share one expectation.
    SCOPED_TRACE(c.desktop_id);
    EXPECT_EQ(bundle_id_for_desktop_id(c.desktop_id), c.bundle_id);
  }
}

}  // namespace
}  // namespace quillmar::discovery
