/*
 * Checks the lookup and the decompression together against the files in ui/dist, the path rules
 * against a small table, and the text of the content security policy. The two tests that need the
 * built front end are skipped without it, so there only the policy is checked.
 */
#include "platform/shell/embedded_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/shell/shell_configuration.h"

namespace quillmar::shell {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  // Binary mode keeps the bytes as they are, which the comparison with the served bytes needs.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the built front end comes back byte for byte from the compiled-in table.
TEST(EmbeddedAssetsTest, ServesEveryBuiltFileUnchanged) {
  const fs::path dist = fs::path(QUILLMAR_SOURCE_DIR) / "ui" / "dist";
  if (!fs::exists(dist / "index.html")) GTEST_SKIP() << "development build without ui/dist";
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = "/" + fs::relative(entry.path(), dist).generic_string();
    SCOPED_TRACE(path);
    const auto file = find_embedded_file(path);
    ASSERT_TRUE(file.has_value());
    const auto asset = load_asset(*file);
    ASSERT_TRUE(asset.ok()) << asset.error();
    EXPECT_EQ(asset->bytes, read_file(entry.path()));
    ++count;
  }
  // Each file was found under its own path, so equal counts show that the table holds nothing
  // beyond dist.
  EXPECT_EQ(count, embedded_files().size());
}

TEST(EmbeddedAssetsTest, FindsTheEntryPageAndRefusesOtherPaths) {
  if (embedded_files().empty()) GTEST_SKIP() << "development build without ui/dist";
  struct Case {
    const char* path;
    const char* expected;  // null: not found
  };
  // Paths are compared byte for byte: capitals do not match, and .. is not resolved but looked up
  // as it stands.
  const Case cases[] = {
      {"/", "/index.html"},     {"/index.html?x=1#top", "/index.html"},
      {"/INDEX.HTML", nullptr}, {"/../index.html", nullptr},
      {"/missing.js", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = find_embedded_file(c.path);
    if (c.expected == nullptr) {
      EXPECT_FALSE(file.has_value());
    } else {
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(file->path, c.expected);
    }
  }
  const auto index = load_asset(*find_embedded_file("/index.html"));
  ASSERT_TRUE(index.ok());
  EXPECT_EQ(index->media_type, "text/html; charset=utf-8");
}

TEST(EmbeddedAssetsTest, PolicyHasTheFourDirectivesInOrder) {
  EXPECT_EQ(
      content_security_policy(),
      "default-src 'self'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data: asset: http://asset.localhost; connect-src ipc: http://ipc.localhost");
}

}  // namespace
}  // namespace quillmar::shell
