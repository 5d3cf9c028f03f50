/*
 * Exercises access_url() and resolve() against a real temporary folder and a fake bookmark
 * service, because accessible() looks at the disk while permissions have to be scripted. The
 * fake's `starts` and `stops` counters are how the tests see ownership: each started access must
 * be matched by one stop, whether the Access is moved, overwritten or dropped on an error path.
 * Error texts are compared in full, since they tell which check refused the folder. Bookmark texts
 * are base64 of a "plain:" or "scoped:" prefix followed by the path.
 */
#include "folder_selection/folder_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::folder_selection {
namespace {

using testing::FakeBookmarkService;
using testing::ScopedEnvironment;
using workspace_access::Folder;

// The two messages separate the stages of resolve(): this one means the text was too long or did
// not decode, kUnresolvable means it decoded but the service found no folder for it.
constexpr char kInvalidBookmark[] = "Saved folder permission is invalid. Choose the folder again.";
constexpr char kUnresolvable[] =
    "Folder cannot be located or permission has expired. Choose it again.";

// Gives each test an existing folder, a regular file beside it, and an environment in which
// selected() makes plain bookmarks until a test changes that.
class FolderAccessTest : public ::testing::Test {
 protected:
  FolderAccessTest() {
    std::filesystem::create_directory(folder_);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // test body starts.
    std::ofstream(temp_ / "file") << "x";
    environment_.unset("APP_SANDBOX_CONTAINER_ID");
  }

  // The `true` marks the URL as carrying a security scope. The tests rely on start_access()
  // succeeding for such a URL and failing for one built without the flag.
  FolderUrl scoped_url(const std::filesystem::path& path) {
    return FolderUrl{file_url_from_path(path.string()), true};
  }

  ScopedEnvironment environment_;
  quillmar::testing::TempFolder temp_;
  // Initialised from `temp_`, so it must stay declared after it.
  std::filesystem::path folder_ = temp_ / "folder";
  FakeBookmarkService bookmarks_;
};

TEST_F(FolderAccessTest, EndingStopsStartedAccessExactlyOnce) {
  {
    auto access = access_url(bookmarks_, scoped_url(folder_), true);
    ASSERT_TRUE(access.ok()) << access.error();
    EXPECT_TRUE(access->started());
    EXPECT_EQ(access->path(), folder_.string());
    // Moving out of the Result leaves an Access with `started_` false behind in it, so its
    // destructor stops nothing.
    Access moved = std::move(access).value();
    // This is an initialisation, so it runs the move constructor; the move assignment is covered
    // by the second block.
    Access assigned = std::move(moved);
    EXPECT_EQ(bookmarks_.stops, 0);
  }
  EXPECT_EQ(bookmarks_.starts, 1);
  EXPECT_EQ(bookmarks_.stops, 1);

  {
    // A scoped URL is started even when no scope is expected; the flag only decides whether a
    // failed start is an error.
    auto first = access_url(bookmarks_, scoped_url(folder_), false);
    auto second = access_url(bookmarks_, scoped_url(folder_), false);
    ASSERT_TRUE(first.ok() && second.ok());
    *first = std::move(*second);  // the access held by `first` ends here
    EXPECT_EQ(bookmarks_.stops, 2);
  }
  // One stop from the first block, one from the overwritten access and one from the access `first`
  // took over make 3. `second` adds none, as the move cleared its flag.
  EXPECT_EQ(bookmarks_.stops, 3);
}

// The access is started before accessible() rejects the regular file, so the early return must
// destroy the local Access and thereby stop it.
TEST_F(FolderAccessTest, StopsAccessWhenTheFolderCheckFails) {
  auto access = access_url(bookmarks_, scoped_url(temp_ / "file"), true);
  ASSERT_FALSE(access.ok());
  EXPECT_EQ(access.error(), "This location is not a folder. Choose a folder again.");
  EXPECT_EQ(bookmarks_.starts, 1);
  EXPECT_EQ(bookmarks_.stops, 1);
}

TEST_F(FolderAccessTest, RequiresTheScopeOnlyWhenExpected) {
  auto expected = access_url(bookmarks_, FolderUrl{file_url_from_path(folder_.string())}, true);
  ASSERT_FALSE(expected.ok());
  EXPECT_EQ(expected.error(),
            "Folder permission expired. Choose the folder again to restore access.");
  auto not_expected =
      access_url(bookmarks_, FolderUrl{file_url_from_path(folder_.string())}, false);
  ASSERT_TRUE(not_expected.ok());
  EXPECT_FALSE(not_expected->started());
  // Neither call managed to start access, so end() has nothing to stop, not even on the error
  // path.
  EXPECT_EQ(bookmarks_.stops, 0);
}

// Each case is refused by a later check than the one before: the scheme, the conversion to a path,
// expanded_path() (where %0A has become a line feed) and finally accessible().
TEST_F(FolderAccessTest, AccessUrlRefusesWhatIsNoLocalFolder) {
  struct Case {
    const char* description;
    const char* url;
    const char* expected;
  } cases[] = {
      {"web address", "https://example.com/folder", "Choose a local or mounted folder."},
      {"file URL on another host", "file://server/share", "Folder location is unavailable"},
      {"control character in the path", "file:///tmp/a%0Ab",
       "Invalid folder path. Choose the folder again."},
      {"missing folder", "file:///nonexistent-quillmar-folder",
       "Folder is missing. Choose it again or remove it from this workspace."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto url = Url::parse(c.url);
    ASSERT_TRUE(url.ok());
    auto access = access_url(bookmarks_, FolderUrl{std::move(url).value()}, false);
    ASSERT_FALSE(access.ok());
    EXPECT_EQ(access.error(), c.expected);
  }
}

// Decoding must be strict, so text that a lenient decoder might accept is refused as well. The 8
// bytes of "plain:/x" encode to 12 characters including one "="; cutting them to 10 leaves an
// incomplete group of four. 131073 characters is one over the limit.
TEST_F(FolderAccessTest, ResolveRefusesBookmarkTextThatIsNotCanonicalBase64) {
  const std::string valid = base64::encode("plain:" + folder_.string());
  struct Case {
    const char* description;
    std::string bookmark;
  } cases[] = {
      {"line break", valid.substr(0, 4) + "\n" + valid.substr(4)},
      {"missing padding", base64::encode("plain:/x").substr(0, 10)},
      {"url-safe alphabet", "-_-_"},
      {"131073 characters", std::string(131073, 'A')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The text is checked before the flag is used, so both values give the same message.
    for (const bool scoped : {false, true}) {
      auto access = resolve(bookmarks_, Folder{folder_.string(), c.bookmark, scoped});
      ASSERT_FALSE(access.ok());
      EXPECT_EQ(access.error(), kInvalidBookmark);
    }
  }
  // 131072 characters is still a bookmark text; this one just names nothing the service knows.
  auto longest = resolve(bookmarks_, Folder{folder_.string(), std::string(131072, 'A'), false});
  // 131072 is a multiple of four, so the text decodes, to 98304 zero bytes, and the refusal comes
  // from the service instead of the decoder.
  ASSERT_FALSE(longest.ok());
  EXPECT_EQ(longest.error(), kUnresolvable);
}

TEST_F(FolderAccessTest, ResolveReadsTheBookmarkAsItsFlagSays) {
  const std::string plain = base64::encode("plain:" + folder_.string());
  const std::string scoped = base64::encode("scoped:" + folder_.string());

  auto unscoped = resolve(bookmarks_, Folder{"/elsewhere", plain, false});
  ASSERT_TRUE(unscoped.ok()) << unscoped.error();
  EXPECT_EQ(unscoped->path(), folder_.string());  // the bookmark decides the location
  EXPECT_FALSE(unscoped->started());

  auto with_scope = resolve(bookmarks_, Folder{"/elsewhere", scoped, true});
  ASSERT_TRUE(with_scope.ok()) << with_scope.error();
  EXPECT_TRUE(with_scope->started());

  // A plain bookmark read as a scoped one fails in the service's resolve(), before access_url()
  // could report an expired permission.
  auto scope_missing = resolve(bookmarks_, Folder{"/elsewhere", plain, true});
  ASSERT_FALSE(scope_missing.ok());
  EXPECT_EQ(scope_missing.error(), kUnresolvable);

  // The saved path must be valid even though the bookmark decides.
  auto bad_path = resolve(bookmarks_, Folder{"relative", plain, false});
  // resolve() expands the saved path first and returns its error without looking at the bookmark.
  ASSERT_FALSE(bad_path.ok());
  EXPECT_EQ(bad_path.error(), "Choose an absolute folder location.");
}

// Without a bookmark, resolve() passes false for the expected scope whatever the folder says, so
// the true flag here does not turn the unstarted access into an error.
TEST_F(FolderAccessTest, ResolveWithoutBookmarkUsesThePathAndIgnoresTheFlag) {
  environment_.set("HOME", temp_.path().string());
  auto access = resolve(bookmarks_, Folder{"~/folder", std::nullopt, true});
  ASSERT_TRUE(access.ok()) << access.error();
  EXPECT_EQ(access->path(), folder_.string());
  EXPECT_FALSE(access->started());

  auto missing = resolve(bookmarks_, Folder{"~/missing", std::nullopt, false});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            "Folder is missing. Choose it again or remove it from this workspace.");
}

// The same Access gives a different bookmark kind once the environment changes, because selected()
// asks process_is_sandboxed() on each call and keeps no earlier answer.
TEST_F(FolderAccessTest, SelectedMakesTheBookmarkKindOfTheProcess) {
  auto access = access_url(bookmarks_, FolderUrl{file_url_from_path(folder_.string())}, false);
  ASSERT_TRUE(access.ok());

  auto outside = access->selected();
  ASSERT_TRUE(outside.ok());
  EXPECT_EQ(outside->path, folder_.string());
  EXPECT_EQ(outside->bookmark, base64::encode("plain:" + folder_.string()));
  EXPECT_FALSE(outside->security_scoped);
  EXPECT_EQ(outside->name, "folder");
  EXPECT_FALSE(outside->existing_id.has_value());

  environment_.set("APP_SANDBOX_CONTAINER_ID", "");
  auto inside = access->selected();
  ASSERT_TRUE(inside.ok());
  EXPECT_EQ(inside->bookmark, base64::encode("scoped:" + folder_.string()));
  EXPECT_TRUE(inside->security_scoped);

  bookmarks_.fail_create = true;
  auto failed = access->selected();
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "Could not preserve folder permission. Choose the folder again.");
}

}  // namespace
}  // namespace quillmar::folder_selection
