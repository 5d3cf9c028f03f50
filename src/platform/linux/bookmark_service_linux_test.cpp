/*
 * Runs LinuxBookmarkService on real folders in a temporary tree, mostly through folder_selection's
 * access_url, resolve and inspect, which turn a chosen folder into a saved record and back. The
 * usual path is to save a folder, then rename, delete or alter something, and compare the resolved
 * path or error text. APP_SANDBOX_CONTAINER_ID decides whether saved() yields a scoped record, so
 * a test must set or unset it before saving. Tests of the byte format call the encoder and decoder
 * directly.
 */
#include "platform/linux/bookmark_service_linux.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "folder_selection/folder_access.h"
#include "folder_selection/inspect_folders.h"
#include "folder_selection/testing/scoped_environment.h"
#include "platform/linux/bookmark_data.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::platform_linux {
namespace {

namespace fs = std::filesystem;
using folder_selection::FolderRequest;
using folder_selection::testing::ScopedEnvironment;
using workspace_access::Folder;

// Expected when a bookmark is present but leads nowhere or is refused. A record without a bookmark
// gets a different message, checked in ADeletedFolderNoLongerResolves.
constexpr char kUnresolvable[] =
    "Folder cannot be located or permission has expired. Choose it again.";

class LinuxBookmarkServiceTest : public ::testing::Test {
 protected:
  // Clearing the variable keeps a value inherited from the shell from making plain tests scoped.
  // The config folder is not made here: the first signing has to create it along with the key.
  LinuxBookmarkServiceTest() {
    environment_.unset("APP_SANDBOX_CONTAINER_ID");
    fs::create_directories(temp_ / "parent" / "Project");
    fs::create_directories(temp_ / "parent" / "Sibling");
    std::ofstream(temp_ / "parent" / "Project" / "notes.txt") << "x";
  }

  // The saved Folder record the picker would have produced for `path`: in the sandbox the panel's
  // choice carries the scope the user granted.
  Folder saved(const fs::path& path) {
    auto access = folder_selection::access_url(bookmarks_,
                                               {folder_selection::file_url_from_path(path.string()),
                                                folder_selection::process_is_sandboxed()},
                                               false);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is only recorded
    // here and the next line still runs.
    EXPECT_TRUE(access.ok());
    auto selected = access->selected();
    EXPECT_TRUE(selected.ok());
    return Folder{selected->path, selected->bookmark, selected->security_scoped};
  }

  // Folds both outcomes into one string, so a single EXPECT_EQ can check a path or an error, and a
  // mismatch prints the reason.
  std::string resolved_path(const Folder& folder) {
    auto access = folder_selection::resolve(bookmarks_, folder);
    return access.ok() ? access->path() : access.error();
  }

  ScopedEnvironment environment_;
  // Must stay above project_ and bookmarks_, whose initialisers build their paths from it; members
  // are initialised in declaration order.
  quillmar::testing::TempFolder temp_;
  fs::path project_ = temp_ / "parent" / "Project";
  LinuxBookmarkService bookmarks_{temp_ / "config" / "bookmark.key"};
};

// The first two moves are found by searching the old parent: "Renamed" is a direct entry,
// "Sibling/Project" is one level down. The third is outside it and turns up only in the second
// search, which starts at the grandparent. The search runs only for records with marks, so the
// file system has to report a birth time or a generation.
TEST_F(LinuxBookmarkServiceTest, FindsAFolderThatWasRenamedOrMoved) {
  struct Case {
    const char* description;
    fs::path moved_to;
  } cases[] = {
      {"renamed in place", temp_ / "parent" / "Renamed"},
      {"moved into a sibling folder", temp_ / "parent" / "Sibling" / "Project"},
      {"moved up into the parent's folder", temp_ / "Project"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const Folder folder = saved(project_);
    fs::rename(project_, c.moved_to);
    EXPECT_EQ(resolved_path(folder), c.moved_to.string());
    // Puts the folder back, because the next round saves and moves project_ again.
    fs::rename(c.moved_to, project_);
  }
}

TEST_F(LinuxBookmarkServiceTest, InspectionReportsTheNewPathWithAFreshBookmark) {
  const Folder folder = saved(project_);
  // Both the name and the parent change, so only the recorded identity can lead to the folder.
  const fs::path renamed = temp_ / "parent" / "Sibling" / "Moved";
  fs::rename(project_, renamed);

  auto statuses = folder_selection::inspect(bookmarks_, {FolderRequest{"p", folder}});
  ASSERT_TRUE(statuses.ok());
  const auto& status = (*statuses)[0];
  EXPECT_FALSE(status.error.has_value());
  EXPECT_EQ(status.folder.path, renamed.string());
  EXPECT_EQ(status.folder.name, "Moved");
  ASSERT_TRUE(status.folder.bookmark.has_value());
  // The record stores the path, so a bookmark renewed after a move cannot have the old bytes.
  // Decoding it below shows that the new path went in.
  EXPECT_NE(status.folder.bookmark, folder.bookmark);
  const auto data = base64::decode(*status.folder.bookmark);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(decode_bookmark(*data)->record.path, renamed.string());
}

TEST_F(LinuxBookmarkServiceTest, ADeletedFolderNoLongerResolves) {
  const Folder folder = saved(project_);
  fs::remove_all(project_);
  // Nothing sits at the recorded path and neither search meets the recorded identity, so
  // find_folder has no fallback left.
  EXPECT_EQ(resolved_path(folder), kUnresolvable);
  EXPECT_EQ(resolved_path(Folder{project_.string(), std::nullopt, false}),
            "Folder is missing. Choose it again or remove it from this workspace.");

  // A new folder at the old place is taken when the old one is gone for good.
  fs::create_directory(project_);
  // This holds whether or not the new folder received the old inode number: if the identity
  // differs, find_folder searches first and then settles for the recorded path.
  EXPECT_EQ(resolved_path(folder), project_.string());
}

TEST_F(LinuxBookmarkServiceTest, AReusedInodeNumberNeverNamesAnotherFolder) {
  // The folder is deleted and another one made beside it; file systems such as ext4 give the new
  // folder the freed inode number at once.
  const fs::path work = temp_ / "Work";
  const fs::path client = work / "Client-A";
  const fs::path diary = work / "Private-Diary";
  fs::create_directories(client);
  const Folder folder = saved(client);
  struct stat before {};
  ASSERT_EQ(stat(client.c_str(), &before), 0);
  // The removal has to come before the new folder is made, or the inode number would still be in
  // use.
  fs::remove_all(client);
  fs::create_directory(diary);
  struct stat after {};
  ASSERT_EQ(stat(diary.c_str(), &after), 0);
  if (after.st_ino != before.st_ino || after.st_dev != before.st_dev) {
    GTEST_SKIP() << "the file system under " << temp_.path()
                 << " gave the new folder another inode number, so there is no reuse to refuse";
  }

  // The search does meet the diary with the recorded device and inode, and same_folder rejects it
  // by its marks. The client path no longer exists, so the fallback to the path yields nothing
  // either.
  EXPECT_EQ(resolved_path(folder), kUnresolvable);
  auto statuses = folder_selection::inspect(bookmarks_, {FolderRequest{"c", folder}});
  ASSERT_TRUE(statuses.ok());
  const auto& status = (*statuses)[0];
  EXPECT_EQ(status.error, kUnresolvable);
  // A failed inspection hands the record back as it was, so the user's saved path and bookmark are
  // not lost.
  EXPECT_EQ(status.folder.path, client.string());
  EXPECT_EQ(status.folder.bookmark, folder.bookmark);

  // Without its marks (a bookmark made before they were recorded) the number alone decides
  // nothing: the bookmark is found at its path or not at all.
  auto record = decode_bookmark(*base64::decode(*folder.bookmark))->record;
  // Empty marks make find_folder skip the search altogether. The bookmark is unscoped, so the
  // re-encoded record needs no MAC behind it.
  record.marks = {};
  EXPECT_EQ(
      resolved_path(Folder{client.string(), base64::encode(encode_bookmark_record(record)), false}),
      kUnresolvable);
}

TEST_F(LinuxBookmarkServiceTest, ABookmarkWithoutMarksResolvesAtItsPathAndGainsThemOnRenewal) {
  struct stat metadata {};
  ASSERT_EQ(stat(project_.c_str(), &metadata), 0);
  // Bytes as bookmarks were written before marks: magic, version 1, no flags, device, inode,
  // path length, path.
  std::string old_bytes = "QMBK";
  old_bytes += '\x01';
  // Appended as a single char, since a zero byte inside a string literal would end the text there.
  old_bytes += '\x00';
  // Writes the lowest byte first whatever the host's byte order: 258 in four bytes becomes 02 01
  // 00 00.
  const auto put = [&](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) old_bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(metadata.st_dev, 8);
  put(metadata.st_ino, 8);
  put(project_.string().size(), 4);
  old_bytes += project_.string();
  const auto old_record = decode_bookmark(old_bytes);
  ASSERT_TRUE(old_record.has_value());
  EXPECT_TRUE(old_record->record.marks.empty());
  // A record without marks must encode to exactly the old form, so existing bookmarks keep one
  // valid spelling.
  EXPECT_EQ(encode_bookmark_record(old_record->record), old_bytes);

  const Folder old_folder{project_.string(), base64::encode(old_bytes), false};
  // With no marks recorded, same_folder compares device and inode alone, and they match at this
  // path.
  EXPECT_EQ(resolved_path(old_folder), project_.string());
  auto statuses = folder_selection::inspect(bookmarks_, {FolderRequest{"p", old_folder}});
  ASSERT_TRUE(statuses.ok());
  const auto& status = (*statuses)[0];
  // The streamed part is evaluated only when the assertion fails, which is when the error has a
  // value.
  ASSERT_FALSE(status.error.has_value()) << *status.error;
  const auto renewed = decode_bookmark(*base64::decode(*status.folder.bookmark));
  ASSERT_TRUE(renewed.has_value());
  EXPECT_EQ(renewed->record.path, project_.string());
  EXPECT_FALSE(renewed->record.marks.empty())
      << "the file system under " << temp_.path() << " reports neither birth time nor generation";
}

TEST_F(LinuxBookmarkServiceTest, RefusesMarksThatAreNotWrittenOneWay) {
  // Device 1 and inode 2 need not exist, because this test never looks at the file system for the
  // record.
  BookmarkRecord record{project_.string(), 1, 2, {}, false, false};
  record.marks.birth_time = IdentityMarks::BirthTime{1700000000, 5};
  record.marks.generation = 7;
  const std::string data = encode_bookmark_record(record);
  // Shows that the unaltered bytes decode, so each refusal below is due to the altered bytes
  // alone.
  ASSERT_EQ(decode_bookmark(data)->record.marks, record.marks);

  // The marks sit after the inode: which are present (offset 22), birth seconds (23),
  // nanoseconds (31), generation (35).
  const auto altered = [&](std::size_t offset, char value) {
    std::string copy = data;
    copy[offset] = value;
    return copy;
  };
  std::string too_many_nanoseconds = data;
  // All four bytes set give 4294967295, far above the largest valid value of 999999999.
  for (int i = 0; i < 4; ++i) too_many_nanoseconds[31 + i] = '\xff';
  struct Case {
    const char* description;
    std::string data;
  } cases[] = {
      {"no mark present", altered(22, 0)},
      {"unknown mark", altered(22, 7)},
      {"birth time bytes behind an absent birth time", altered(22, 2)},
      {"generation bytes behind an absent generation", altered(22, 1)},
      {"nanoseconds beyond a second", too_many_nanoseconds},
      {"unknown version", altered(4, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_FALSE(decode_bookmark(c.data).has_value());
  }
}

TEST_F(LinuxBookmarkServiceTest, AFolderNameThatIsNotUtf8IsRefusedWhereverTheFolderIsUsed) {
  // The byte E9 opens a multi-byte sequence in UTF-8, and nothing follows it, so the name is
  // invalid there though Linux accepts it.
  const fs::path latin1 = temp_ / "parent" / "caf\xe9";
  fs::create_directory(latin1);
  const std::string refused(folder_selection::kNotUtf8Message);
  const auto url = folder_selection::file_url_from_path(latin1.string());

  // The picker's check.
  auto chosen = folder_selection::access_url(bookmarks_, {url}, false);
  ASSERT_FALSE(chosen.ok());
  EXPECT_EQ(chosen.error(), refused);

  // A folder saved before this check: its path as replacement characters, its bookmark holding
  // the bytes. Inspection reports it unchanged with the reason; launch and artwork resolve it
  // with the same answer.
  const auto data = bookmarks_.create({url}, false);
  ASSERT_TRUE(data.has_value());
  const Folder saved{(temp_ / "parent" / "caf\uFFFD").string(), base64::encode(*data), false};
  auto statuses = folder_selection::inspect(bookmarks_, {FolderRequest{"f", saved}});
  ASSERT_TRUE(statuses.ok());
  const auto& status = (*statuses)[0];
  EXPECT_EQ(status.error, refused);
  EXPECT_EQ(status.folder.path, saved.path);
  EXPECT_EQ(status.folder.bookmark, saved.bookmark);
  EXPECT_EQ(resolved_path(saved), refused);
}

TEST_F(LinuxBookmarkServiceTest, RefusesDataThatIsNoBookmark) {
  // Three ways to fail: no bytes at all, the magic with nothing after it, and enough bytes with
  // the wrong magic.
  for (const std::string& data : {std::string(), std::string("QMBK"), std::string(64, 'x')}) {
    EXPECT_FALSE(bookmarks_.resolve(data, false).has_value());
  }
  auto data = bookmarks_.create({folder_selection::file_url_from_path(project_.string())}, false);
  ASSERT_TRUE(data.has_value());
  EXPECT_TRUE(bookmarks_.resolve(*data, false).has_value());
  // The recorded path length has to account for the data exactly, so one byte too many is refused
  // just like one too few.
  EXPECT_FALSE(bookmarks_.resolve(*data + "x", false).has_value());
  EXPECT_FALSE(bookmarks_.resolve(data->substr(0, data->size() - 1), false).has_value());
}

TEST_F(LinuxBookmarkServiceTest, SandboxedBookmarksAreScopedAndAskForTheScope) {
  environment_.set("APP_SANDBOX_CONTAINER_ID", "app.quillmar.desktop");
  const Folder folder = saved(project_);
  EXPECT_TRUE(folder.security_scoped);

  auto access = folder_selection::resolve(bookmarks_, folder);
  ASSERT_TRUE(access.ok()) << access.error();
  // resolve passes the scope on in the URL once the MAC is verified, and start_access returns that
  // flag.
  EXPECT_TRUE(access->started());
  EXPECT_EQ(access->path(), project_.string());

  // saved() above was the first signing, so the key file must exist by now.
  struct stat key {};
  ASSERT_EQ(stat((temp_ / "config" / "bookmark.key").c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  // Read without asking for the scope it still finds the folder, without access.
  auto unscoped =
      folder_selection::resolve(bookmarks_, Folder{folder.path, folder.bookmark, false});
  // The same signed bytes decode, but without a request for the scope the key is not consulted and
  // the URL carries none, so start_access returns false.
  ASSERT_TRUE(unscoped.ok());
  EXPECT_FALSE(unscoped->started());
}

TEST_F(LinuxBookmarkServiceTest, AForgedScopedBookmarkNeverGrantsTheScope) {
  environment_.set("APP_SANDBOX_CONTAINER_ID", "1");
  const Folder folder = saved(project_);
  const std::string data = *base64::decode(*folder.bookmark);

  std::string altered = data;
  // The record still decodes and project_ still exists, so without the MAC check the fallback to
  // the path would resolve it.
  altered[10] ^= 1;  // a byte of the recorded identity
  LinuxBookmarkService other_key(temp_ / "other" / "bookmark.key");
  // Same folder and same record layout, signed with a key created under another path, so only the
  // MAC tells it apart.
  auto elsewhere =
      other_key.create({folder_selection::file_url_from_path(project_.string()), true}, true);
  ASSERT_TRUE(elsewhere.has_value());
  environment_.unset("APP_SANDBOX_CONTAINER_ID");
  // Saved after the variable is unset, which is what makes this bookmark plain.
  const Folder plain = saved(project_);

  struct Case {
    const char* description;
    std::string bookmark;
  } cases[] = {
      {"altered byte", base64::encode(altered)},
      {"made with another key", base64::encode(*elsewhere)},
      {"not scoped at all", *plain.bookmark},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(resolved_path(Folder{project_.string(), c.bookmark, true}), kUnresolvable);
  }
}

TEST_F(LinuxBookmarkServiceTest, AFolderWithoutAScopeNeverGainsOne) {
  environment_.set("APP_SANDBOX_CONTAINER_ID", "1");
  const auto url = folder_selection::file_url_from_path(project_.string());
  // Refused before the path or the key is looked at; the next line differs only in the URL's scope
  // flag and succeeds.
  EXPECT_FALSE(bookmarks_.create({url, false}, true).has_value());
  EXPECT_TRUE(bookmarks_.create({url, true}, true).has_value());

  // A folder from a share link: a path, or a bookmark without a scope. Inspecting it makes no
  // scoped bookmark for it.
  environment_.unset("APP_SANDBOX_CONTAINER_ID");
  const Folder plain = saved(project_);
  environment_.set("APP_SANDBOX_CONTAINER_ID", "1");
  for (const Folder& shared : {Folder{project_.string(), std::nullopt, false}, plain}) {
    auto statuses = folder_selection::inspect(bookmarks_, {FolderRequest{"p", shared}});
    ASSERT_TRUE(statuses.ok());
    const auto& status = (*statuses)[0];
    EXPECT_FALSE(status.folder.security_scoped);
    // A status may come back without a bookmark, and then there is no record whose flag could be
    // checked.
    if (status.folder.bookmark) {
      const auto data = base64::decode(*status.folder.bookmark);
      ASSERT_TRUE(data.has_value());
      EXPECT_FALSE(decode_bookmark(*data)->record.security_scoped);
    }
  }
}

TEST_F(LinuxBookmarkServiceTest, RefusesAKeyFileThatIsNotAPrivateRegularFile) {
  const auto key = temp_ / "config" / "bookmark.key";
  const auto elsewhere = temp_ / "elsewhere.key";
  // The mode is set with chmod because the one the stream creates depends on the umask. The
  // content is 32 bytes, a key's full length, so a refusal cannot be blamed on the size.
  const auto write_key = [](const fs::path& file, mode_t mode) {
    std::ofstream(file, std::ios::binary) << std::string(32, 'k');
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
  };
  struct Case {
    const char* description;
    std::function<void()> plant;
  } cases[] = {
      {"readable by others", [&] { write_key(key, 0644); }},
      // Opening a FIFO for reading waits for a writer unless told not to.
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(key.c_str(), 0600), 0); }},
      {"a link to a good key",
       [&] {
         // The target would pass as a key file by itself, so what is refused here is the link.
         write_key(elsewhere, 0600);
         fs::create_symlink(elsewhere, key);
       }},
  };
  environment_.set("APP_SANDBOX_CONTAINER_ID", "1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Clears what the previous case planted; otherwise mkfifo and create_symlink would fail on the
    // existing name.
    fs::remove_all(temp_ / "config");
    fs::create_directories(temp_ / "config");
    c.plant();
    // A new service for each case, so no key state carries over from an earlier one.
    LinuxBookmarkService bookmarks{key};
    auto access = folder_selection::access_url(
        bookmarks, {folder_selection::file_url_from_path(project_.string()), true}, false);
    // Access succeeds because start_access looks only at the URL's flag. The unusable key shows up
    // in selected(), when the scoped bookmark has to be signed.
    ASSERT_TRUE(access.ok());
    auto selected = access->selected();
    ASSERT_FALSE(selected.ok());
    EXPECT_EQ(selected.error(), "Could not preserve folder permission. Choose the folder again.");
  }
}

TEST_F(LinuxBookmarkServiceTest, WithoutAKeyFileMakesOnlyPlainBookmarks) {
  LinuxBookmarkService keyless{fs::path()};
  // The URL carries a scope, so the refusal below comes from the missing key and not from the
  // scope check in create.
  const folder_selection::FolderUrl url{folder_selection::file_url_from_path(project_.string()),
                                        true};
  EXPECT_FALSE(keyless.create(url, true).has_value());
  const auto plain = keyless.create(url, false);
  ASSERT_TRUE(plain.has_value());
  EXPECT_TRUE(keyless.resolve(*plain, false).has_value());
}

}  // namespace
}  // namespace quillmar::platform_linux
