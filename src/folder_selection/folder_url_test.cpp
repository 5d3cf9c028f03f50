/*
 * Checks that paths survive the trip through a file URL unchanged, and that only local file URLs
 * yield a path at all.
 */
#include "folder_selection/folder_url.h"

#include <gtest/gtest.h>

namespace quillmar::folder_selection {
namespace {

TEST(FolderUrlTest, RoundTripsPathsWithUrlSyntaxInThem) {
  // The samples contain a space, "%", "?", "#", a backslash, non-ASCII bytes and text that already
  // looks like an escape, each of which would change or be cut off if left unescaped.
  for (const std::string path :
       {"/", "/Users/me/My Folder", "/a/100%/b?c#d", "/x\\y|z:w", "/caf\xc3\xa9", "/%41"}) {
    SCOPED_TRACE(path);
    const Url url = file_url_from_path(path);
    EXPECT_EQ(url.scheme(), "file");
    EXPECT_EQ(path_of_file_url(url), path);
  }
}

TEST(FolderUrlTest, TakesPathsOnlyFromLocalFileUrls) {
  auto local = Url::parse("file://localhost/tmp/x%20y");
  ASSERT_TRUE(local.ok());
  EXPECT_EQ(path_of_file_url(*local), "/tmp/x y");
  for (const char* text : {"file://server/share", "https://example.com/tmp"}) {
    auto url = Url::parse(text);
    ASSERT_TRUE(url.ok());
    EXPECT_FALSE(path_of_file_url(*url).has_value()) << text;
  }
}

}  // namespace
}  // namespace quillmar::folder_selection
