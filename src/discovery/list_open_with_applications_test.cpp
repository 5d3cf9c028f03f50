/*
 * Checks the filtering, order and JSON text of the choices on a hand-made list, with no discovery
 * or desktop files involved.
 */
#include "discovery/list_open_with_applications.h"

#include <gtest/gtest.h>

namespace quillmar::discovery {
namespace {

InstalledApplication entry(std::string name, std::vector<std::string> mime_types,
                           std::vector<std::string> categories = {}) {
  // Built before `name` is moved from below; it serves as both id and path, as in a real entry.
  const std::string path = "/apps/" + name + ".desktop";
  return {path, std::move(name), std::nullopt, path, std::move(mime_types), std::move(categories)};
}

TEST(OpenWithChoicesTest, PicksFolderAndWebsiteHandlersSortedByName) {
  // Some entries must be left out: "Viewer" handles neither kind, and "http only" lacks the https
  // handler that a website needs. "Term" has no MIME types and qualifies by category alone.
  std::vector<InstalledApplication> catalogue = {
      entry("zed", {"text/plain", "inode/directory"}),
      entry("Browser", {"x-scheme-handler/http", "x-scheme-handler/https"}),
      entry("Term", {}, {"System", "TerminalEmulator"}),
      entry("Viewer", {"image/png"}),
      entry("Files", {"inode/directory"}),
      entry("http only", {"x-scheme-handler/http"}),
  };
  catalogue[1].bundle_id = "org.example.Browser";
  // The list is passed by value, so the filtering leaves `catalogue` whole for the second call.
  auto folder = open_with_choices("folder", catalogue);
  ASSERT_TRUE(folder.ok()) << folder.error();
  // Comparing the dumped text also fixes the order of the keys.
  EXPECT_EQ(folder->dump(),
            R"([{"name":"Files","path":"/apps/Files.desktop","bundleId":null,"terminal":false},)"
            R"({"name":"Term","path":"/apps/Term.desktop","bundleId":null,"terminal":true},)"
            R"({"name":"zed","path":"/apps/zed.desktop","bundleId":null,"terminal":false}])");
  auto website = open_with_choices("website", catalogue);
  ASSERT_TRUE(website.ok()) << website.error();
  EXPECT_EQ(website->dump(),
            R"([{"name":"Browser","path":"/apps/Browser.desktop","bundleId":"org.example.Browser",)"
            R"("terminal":false}])");
  EXPECT_EQ(open_with_choices("application", catalogue).error(),
            "The kind must be \"folder\" or \"website\"");
}

}  // namespace
}  // namespace quillmar::discovery
