/*
 * Runs `running` over fixed application lists whose paths point to bundles in a temporary folder,
 * and compares entries, warnings and order.
 */
#include "discovery/running_applications.h"

#include <gtest/gtest.h>

#include "discovery/testing/fake_running_source.h"
#include "discovery/testing/fixture_tree.h"
#include "support/testing/temp_folder.h"

namespace quillmar::discovery {
namespace {

using testing::FakeRunningSource;
using testing::make_bundle;
using testing::string_value;

TEST(RunningTest, ListsEachRegularBundleOnceWithItsShownName) {
  quillmar::testing::TempFolder folder;
  // `running` reports resolved locations, so the expected paths must be free of links even if the
  // temporary folder is reached through one.
  const auto temp = std::filesystem::canonical(folder.path());
  const auto editor = (temp / "Editor.app").string();
  const auto viewer = (temp / "Viewer.app").string();
  const auto broken = (temp / "Broken.app").string();
  make_bundle(editor, {{"CFBundleName", string_value("Editor")}});
  make_bundle(viewer, {{"CFBundleName", string_value("viewer")}});
  // A folder without an Info.plist: its location resolves, but reading it fails, which gives the
  // third warning.
  std::filesystem::create_directories(broken);
  std::filesystem::create_symlink(editor, temp / "Link.app");

  // The viewer comes first in three entries that are skipped and last in one that counts. It must
  // still be listed, so a skipped entry may not mark its location as seen.
  FakeRunningSource source({
      {.bundle_id = "com.example.Editor", .bundle_path = editor, .localized_name = "Rédacteur"},
      {.terminated = true, .bundle_path = viewer},
      {.regular = false, .bundle_path = viewer},
      {.bundle_id = kOwnBundleId, .bundle_path = viewer},
      {.bundle_path = std::nullopt},
      {.bundle_path = ""},
      {.bundle_path = (temp / "Gone.app").string()},
      {.bundle_path = (temp / "Link.app").string()},  // the editor again, through a link
      {.bundle_path = broken},
      {.bundle_path = viewer},
  });
  const auto result = running(source);
  // The identifiers are null although the source reported one for the editor: the entry takes its
  // identifier from the Info.plist, which has none here.
  const std::vector<InstalledApplication> expected = {
      {editor, "Rédacteur", std::nullopt, editor},
      {viewer, "viewer", std::nullopt, viewer},
  };
  EXPECT_EQ(result.applications, expected);
  // The empty path adds no warning, and the warnings follow the order of the source.
  const std::vector<std::string> warnings = {
      "A running application did not expose its bundle location.",
      "A running application bundle could not be accessed.",
      "A running application did not expose readable bundle metadata.",
  };
  EXPECT_EQ(result.warnings, warnings);
}

TEST(RunningTest, SortsByLowerCaseNameKeepingTheSystemOrderForTies) {
  quillmar::testing::TempFolder temp;
  std::vector<RunningApplication> listed;
  // "Alpha" and "alpha" tie in lower case. a2.app is listed before a1.app, so a sort that broke
  // ties by path would swap them and fail.
  for (const auto& [file, name] : std::vector<std::pair<std::string, std::string>>{
           {"b.app", "beta"}, {"a2.app", "Alpha"}, {"a1.app", "alpha"}}) {
    make_bundle(temp / file, {{"CFBundleName", string_value(name)}});
    listed.push_back({.bundle_path = (temp / file).string()});
  }
  FakeRunningSource source(listed);
  const auto result = running(source);
  ASSERT_EQ(result.applications.size(), 3u);
  EXPECT_EQ(result.applications[0].name, "Alpha");
  EXPECT_EQ(result.applications[1].name, "alpha");
  EXPECT_EQ(result.applications[2].name, "beta");
}

}  // namespace
}  // namespace quillmar::discovery
