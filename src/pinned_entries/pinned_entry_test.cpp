/*
 * Tests the launcher files from their names and text up to real files on disk. The name and text
 * tests need no file system. The others share a fixture that gives them a scratch folder, in which
 * they write, rewrite and remove entries and then look at what is left.
 */
#include "pinned_entries/pinned_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace quillmar::pinned_entries {
namespace {

namespace fs = std::filesystem;

// The ids mix plain ones, including a pair that differs just in case, with ones that need hex. At
// the length limit, 100 bytes become 200 hex digits, and the 20-byte identifier, ".workspace_" and
// ".desktop" bring the name to 239 bytes.
TEST(EntryFileNameTest, IsASafeDistinctFileNameForEveryId) {
  const std::string ids[] = {"abc-123", "ABC-123", "a b", "a_b", "../../x", "a.b", "61", "a", "é"};
  std::set<std::string> names;
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    const auto name = entry_file_name(id);
    EXPECT_TRUE(name.starts_with("app.quillmar.desktop.workspace"));
    EXPECT_TRUE(name.ends_with(".desktop"));
    EXPECT_EQ(name.find('/'), std::string::npos);
    names.insert(name);
  }
  // A set drops duplicates, so equal counts mean that no two ids produced the same name.
  EXPECT_EQ(names.size(), std::size(ids));
  EXPECT_EQ(entry_file_name("abc-123"), "app.quillmar.desktop.workspace-abc-123.desktop");
  EXPECT_EQ(entry_file_name("a b"), "app.quillmar.desktop.workspace_612062.desktop");
  // The longest id (100 bytes, none of them plain) still fits a file name.
  EXPECT_LE(entry_file_name(std::string(100, '/')).size(), 255u);
}

TEST(EntryTextTest, NamesTheWorkspaceAndLaunchesItById) {
  // The id has a leading hyphen and a space, and must still come out as one quoted argument after
  // "--"; the line feed in the name must not start a new line.
  const auto text = entry_text({"-x 1", "Deep\nWork"}, "/opt/q/quillmar");
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_EQ(*text,
            "[Desktop Entry]\nType=Application\nName=Deep Work\n"
            "Comment=Open the workspace with Quillmar\n"
            "Exec=\"/opt/q/quillmar\" \"launch\" \"--\" \"-x 1\"\n"
            "Icon=app.quillmar.desktop\nTerminal=false\n");
}

class PinnedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart. Clearing the folder
    // first removes leftovers of an earlier run that had the same id. The folder is not created
    // here, so write_entry has to create both levels.
    folder_ = fs::temp_directory_path() / ("pinned_entry_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(PinnedFolderTest, WritesRewritesAndRemovesTheEntry) {
  auto file = write_entry(folder_ / "applications", {"w1", "First"}, "/bin/quillmar");
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(file->filename(), "app.quillmar.desktop.workspace-w1.desktop");
  ASSERT_TRUE(write_entry(folder_ / "applications", {"w1", "Second"}, "/bin/quillmar").ok());
  std::ifstream in(*file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Name=Second\n"), std::string::npos);
  // One file in the folder shows that the second write replaced the first and left no temporary
  // file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "applications"), {}), 1);

  auto removed = remove_entry(folder_ / "applications", "w1");
  ASSERT_TRUE(removed.ok());
  EXPECT_TRUE(*removed);
  removed = remove_entry(folder_ / "applications", "w1");
  ASSERT_TRUE(removed.ok());
  EXPECT_FALSE(*removed);
}

TEST_F(PinnedFolderTest, ALinkPlantedBesideTheEntryRedirectsNothing) {
  const auto applications = folder_ / "applications";
  fs::create_directories(applications);
  std::ofstream(folder_ / "victim") << "precious";
  const auto entry = applications / entry_file_name("w1");
  // Occupies a name next to the entry that a writer could pick for its temporary file. Opening
  // that name and following the link would overwrite the target's content.
  fs::create_symlink(folder_ / "victim", entry.string() + ".partial");
  ASSERT_TRUE(write_entry(applications, {"w1", "First"}, "/bin/quillmar").ok());
  std::ifstream in(folder_ / "victim");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "precious");
  // symlink_status does not follow links, so this fails if the entry itself has become a link.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
}

}  // namespace
}  // namespace quillmar::pinned_entries
