/*
 * Runs launch_resources against a temporary home folder, a recording opener and a fake bookmark
 * service, then compares the returned results and the recorded argument lists with the expected
 * ones. The fixture points the home and data folder variables at the temporary folder, so the
 * bundles and desktop entries written by its helpers count as installed. Tests pass applications,
 * websites and folders, in that order, to launch and then read opener_.runs. Prepared outcomes and
 * the on_run hook have to be in place before launch, because all opener runs are over when it
 * returns.
 */
#include "launching/launch_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "launching/testing/recording_opener.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::launching {
namespace {

namespace fs = std::filesystem;
using folder_selection::testing::FakeBookmarkService;
using folder_selection::testing::ScopedEnvironment;
using testing::RecordingOpener;
using workspace_access::Application;
using workspace_access::Folder;
using workspace_access::SavedResources;
using workspace_access::Website;
using Runs = std::vector<std::vector<std::string>>;

class LaunchResourcesTest : public ::testing::Test {
 protected:
  // The temporary folder is the home, so its Applications and applications folders are where
  // installed applications live.
  LaunchResourcesTest() {
    // ScopedEnvironment saves the old value on the first change of a name and restores it when the
    // fixture is destroyed, so this home does not reach the next test.
    environment_.set("HOME", temp_.path().string());
    // Removed so that a value from the surrounding session cannot bring in a data folder outside
    // the temporary one.
    environment_.unset("XDG_DATA_HOME");
    // By the XDG convention desktop entries live in the applications folder below a data
    // directory, here the folder make_file writes to by default.
    environment_.set("XDG_DATA_DIRS", temp_.path().string());
    // Where file names ignore case, as by default on macOS, both names mean one folder; the second
    // call then finds it present, which is no error.
    fs::create_directories(temp_ / "Applications");
    fs::create_directories(temp_ / "applications");
  }

  // A bundle with its Info.plist, as the launch checks for it, in ~/Applications.
  std::string make_bundle(const std::string& name) {
    const auto bundle = temp_ / "Applications" / name;
    fs::create_directories(bundle / "Contents");
    // The content is a stub because application_present only asks whether this is a regular file.
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // path is returned.
    std::ofstream(bundle / "Contents" / "Info.plist") << "<plist/>";
    return bundle.string();
  }
  // A desktop entry in an application folder, or, given one, in another folder.
  std::string make_file(const std::string& name, const std::string& folder = "applications") {
    // Creates a folder such as Downloads on first use; a folder that already exists is left as it
    // is.
    fs::create_directories(temp_ / folder);
    std::ofstream(temp_ / folder / name) << "[Desktop Entry]\n";
    return (temp_ / folder / name).string();
  }
  std::string make_folder(const std::string& name) {
    fs::create_directories(temp_ / name);
    return (temp_ / name).string();
  }

  // Leaves the pacer at its null default, so there is no callback between applications. opener_
  // keeps its runs from one call to the next, which is why tests that launch in a loop clear them
  // first.
  std::vector<LaunchResult> launch(const SavedResources& resources) {
    return launch_resources(resources, opener_, bookmarks_);
  }

  // Members are destroyed in reverse order, so the environment is restored before the folder it
  // points to goes away. Keep temp_ first.
  quillmar::testing::TempFolder temp_;
  ScopedEnvironment environment_;
  RecordingOpener opener_;
  FakeBookmarkService bookmarks_;
};

TEST_F(LaunchResourcesTest, OpensApplicationsByPathElseBundleIdElseName) {
  const auto bundle = make_bundle("Terminal.app");
  const auto entry = make_file("org.gnome.Terminal.desktop");
  const auto plist_folder = make_bundle("Odd.app");
  // Swaps the file for a directory of the same name. The path still exists, but is_regular_file is
  // false for it, so a check for mere existence would fail this case.
  fs::remove(fs::path(plist_folder) / "Contents" / "Info.plist");
  fs::create_directories(fs::path(plist_folder) / "Contents" / "Info.plist");
  const auto missing = (temp_ / "Gone.app").string();
  const std::string no_longer = kApplicationNoLongerInstalled;
  // An empty runs means the application has to be refused before the opener is reached. The
  // deleted bundle also carries a bundle ID, which shows that a stored path decides alone:
  // launch_application returns at the failed presence check instead of falling back to "-b".
  struct Case {
    const char* description;
    Application application;
    Runs runs;
    std::optional<std::string> error;
  } cases[] = {
      {"path, bundle ID and name: by path only",
       {"Terminal", "com.apple.Terminal", bundle},
       {{bundle}},
       std::nullopt},
      {"path with a trailing slash",
       {"Terminal", std::nullopt, bundle + "/"},
       {{bundle + "/"}},
       std::nullopt},
      {"desktop entry path", {"Terminal", std::nullopt, entry}, {{entry}}, std::nullopt},
      {"bundle deleted: no run", {"Terminal", "com.apple.Terminal", missing}, {}, no_longer},
      {"desktop entry deleted: no run",
       {"Terminal", std::nullopt, (temp_ / "x.desktop").string()},
       {},
       no_longer},
      {"Info.plist is not a regular file", {"Odd", std::nullopt, plist_folder}, {}, no_longer},
      {"bundle ID without path",
       {"Terminal", "com.apple.Terminal", std::nullopt},
       {{"-b", "com.apple.Terminal"}},
       std::nullopt},
      {"name only", {"Terminal", std::nullopt, std::nullopt}, {{"-a", "Terminal"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    opener_.runs.clear();
    const auto results = launch({{c.application}, {}, {}});
    // The result carries the application's name in all cases, also where the opener was given a
    // path or a bundle ID.
    EXPECT_EQ(results, (std::vector<LaunchResult>{{c.application.name, c.error}}));
    EXPECT_EQ(opener_.runs, c.runs);
  }
}

TEST_F(LaunchResourcesTest, OpensEveryKindInOrderAndReportsFoldersAsStored) {
  const auto projects = make_folder("Projects");
  const auto bundle = make_bundle("Safari.app");
  // The folder is stored as "~/Projects". Resolving it replaces the tilde with HOME, the temporary
  // folder, so the opener gets the full path while the result keeps the stored text.
  const auto results = launch({{{"Safari", std::nullopt, bundle}},
                               {{"https://example.com/"}, {"http://example.org/a?b"}},
                               {{"~/Projects", std::nullopt, false}}});
  EXPECT_EQ(results, (std::vector<LaunchResult>{{"Safari", std::nullopt},
                                                {"https://example.com/", std::nullopt},
                                                {"http://example.org/a?b", std::nullopt},
                                                {"~/Projects", std::nullopt}}));
  // One application, two websites and one folder give four runs in that order. The folder's run
  // names Finder explicitly, whereas a website is passed as a lone argument.
  EXPECT_EQ(opener_.runs, (Runs{{bundle},
                                {"https://example.com/"},
                                {"http://example.org/a?b"},
                                {"-a", "Finder", projects}}));
}

TEST_F(LaunchResourcesTest, StartsNoLauncherFromOutsideTheApplicationFolders) {
  const auto downloaded = make_file("evil.desktop", "Downloads");
  // The link itself lies in an application folder but its target does not, so looking at the
  // link's own location would let it through.
  fs::create_symlink(downloaded, temp_ / "applications" / "link.desktop");
  const auto link = (temp_ / "applications" / "link.desktop").string();
  const auto foreign_bundle = make_bundle("Pad.app");
  // The bundle moves with its Info.plist, so it passes the presence check and the refusal must
  // come from the launcher check. The Downloads folder exists by now because make_file created it
  // above; rename would fail without it.
  fs::rename(foreign_bundle, temp_ / "Downloads" / "Pad.app");
  const auto moved = (temp_ / "Downloads" / "Pad.app").string();
  const auto results = launch({{{"Evil", std::nullopt, downloaded},
                                {"Link", std::nullopt, link},
                                {"Pad", std::nullopt, moved},
                                {"Trusted", std::nullopt, make_file("ok.desktop")}},
                               {},
                               {}});
  // Stops here on a wrong count, since the lines below index the results.
  ASSERT_EQ(results.size(), 4u);
  // Entries 0 to 2 are the refused launchers; entry 3 is the desktop entry that may start.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(results[i].resource);
    ASSERT_TRUE(results[i].error.has_value());
    EXPECT_TRUE(results[i].error->starts_with("Not started: ")) << *results[i].error;
  }
  EXPECT_EQ(results[3].error, std::nullopt);
  // A single run shows both that the refused launchers did not reach the opener and that they did
  // not hold back the application after them.
  EXPECT_EQ(opener_.runs, (Runs{{(temp_ / "applications" / "ok.desktop").string()}}));
}

TEST_F(LaunchResourcesTest, HandsWebsitesOverWithoutTheSpacesTheUrlStandardIgnores) {
  const auto results = launch({{}, {{" HTTPS://EXAMPLE.ORG/a b "}}, {}});
  EXPECT_EQ(results, (std::vector<LaunchResult>{{" HTTPS://EXAMPLE.ORG/a b ", std::nullopt}}));
  EXPECT_EQ(opener_.runs, (Runs{{"HTTPS://EXAMPLE.ORG/a b"}}));
}

TEST_F(LaunchResourcesTest, KeepsGoingWhenEveryResourceFails) {
  const auto kept = make_folder("kept");
  // Three opener runs fail; the bundle is gone and the first folder cannot be resolved.
  opener_.outcomes = {RecordingOpener::failure({false, 1}),
                      RecordingOpener::failure({false, 1}, "no browser\n"),
                      Error{"Permission denied"}};
  // Outcomes are used up by runs, not by resources. "Gone" makes no run, so the first outcome goes
  // to "Nope", the second to the website and the third to the kept folder.
  const auto results =
      launch({{{"Gone", std::nullopt, (temp_ / "Gone.app").string()},
               {"Nope", std::nullopt, std::nullopt}},
              {{"https://example.com/"}},
              {{(temp_ / "missing").string(), std::nullopt, false}, {kept, std::nullopt, false}}});
  // A failed run with text reports that text without its line break; one without text reports the
  // exit status. An opener that could not run reports its own error.
  EXPECT_EQ(results, (std::vector<LaunchResult>{{"Gone", kApplicationNoLongerInstalled},
                                                {"Nope", "macOS open exited with exit status: 1"},
                                                {"https://example.com/", "no browser"},
                                                {(temp_ / "missing").string(),
                                                 "Cannot open folder: Folder is missing. Choose it "
                                                 "again or remove it from this workspace."},
                                                {kept, "Permission denied"}}));
  EXPECT_EQ(opener_.runs.size(), 3u);
}

TEST_F(LaunchResourcesTest, HoldsFolderAccessExactlyUntilItsOpenerRunReturns) {
  const auto folder = make_folder("Scoped");
  std::vector<std::pair<int, int>> during;
  // The hook is called during the opener's run and notes how many scopes have been started and
  // stopped at that moment.
  opener_.on_run = [&](const auto&) { during.emplace_back(bookmarks_.starts, bookmarks_.stops); };
  // The flag marks the folder as security scoped, and the "scoped:" bookmark makes the fake
  // service count a start and a stop.
  const auto results = launch({{}, {}, {{folder, base64::encode("scoped:" + folder), true}}});
  EXPECT_EQ(results, (std::vector<LaunchResult>{{folder, std::nullopt}}));
  // One start and no stop while the opener runs; the stop counted below therefore came after the
  // run.
  EXPECT_EQ(during, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_EQ(bookmarks_.stops, 1);
}

TEST_F(LaunchResourcesTest, FollowsABookmarkToTheFoldersNewName) {
  const auto renamed = make_folder("caf\xc3\xa9");
  // The stored path "cafe" was not created. The bookmark leads to the folder under its new name,
  // which the opener receives, while the result keeps the stored path.
  const auto results =
      launch({{}, {}, {{(temp_ / "cafe").string(), base64::encode("plain:" + renamed), false}}});
  EXPECT_EQ(results, (std::vector<LaunchResult>{{(temp_ / "cafe").string(), std::nullopt}}));
  EXPECT_EQ(opener_.runs, (Runs{{"-a", "Finder", renamed}}));
}

TEST_F(LaunchResourcesTest, RefusesAFolderWhoseNewNameIsNotText) {
  // A path that is not UTF-8 cannot be stored, shown or shared as the text it is.
  const auto renamed = make_folder("caf\xe9");
  const auto results =
      launch({{}, {}, {{(temp_ / "cafe").string(), base64::encode("plain:" + renamed), false}}});
  EXPECT_EQ(results,
            (std::vector<LaunchResult>{
                {(temp_ / "cafe").string(),
                 "Cannot open folder: Folder names that are not UTF-8 text cannot be used. "
                 "Rename the folder and choose it again."}}));
  // The refusal comes from resolving the folder, which happens before its opener run.
  EXPECT_TRUE(opener_.runs.empty());
}

TEST_F(LaunchResourcesTest, PassesApplicationArgumentsAfterArgsUnchanged) {
  const auto entry = make_file("org.example.Editor.desktop");
  // Holds a leading dash, a space, quotes, a desktop entry field code and shell syntax: text that
  // splitting, expanding or quoting again would change.
  const std::vector<std::string> typed = {"-n", "a b", "\"q\"", "%u", "$(x);"};
  struct Case {
    const char* description;
    Application application;
    Runs runs;
  } cases[] = {
      {"by path",
       {"Editor", std::nullopt, entry, typed},
       {{entry, "--args", "-n", "a b", "\"q\"", "%u", "$(x);"}}},
      {"by bundle ID",
       {"Editor", "org.example.Editor", std::nullopt, {"--x"}},
       {{"-b", "org.example.Editor", "--args", "--x"}}},
      {"by name",
       {"Editor", std::nullopt, std::nullopt, {"--x"}},
       {{"-a", "Editor", "--args", "--x"}}},
      {"no arguments: no --args", {"Editor", std::nullopt, entry, {}}, {{entry}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    opener_.runs.clear();
    EXPECT_EQ(launch({{c.application}, {}, {}}),
              (std::vector<LaunchResult>{{c.application.name, std::nullopt}}));
    EXPECT_EQ(opener_.runs, c.runs);
  }
}

TEST_F(LaunchResourcesTest, OpensFoldersWithTheirOpenWithApplication) {
  using workspace_access::OpenWith;
  const auto projects = make_folder("Projects");
  const auto editor = make_file("org.example.Editor.desktop");
  const auto outside = make_file("evil.desktop", "Downloads");
  // The same folder is listed four times and differs only in its Open With application, so
  // differences between the results come from that choice.
  const auto results =
      launch({{},
              {},
              {{projects, std::nullopt, false, OpenWith{"Editor", editor, std::nullopt}},
               {projects, std::nullopt, false,
                OpenWith{"Gone", (temp_ / "applications" / "gone.desktop").string(), std::nullopt}},
               {projects, std::nullopt, false, OpenWith{"Evil", outside, std::nullopt}},
               {projects, std::nullopt, false, std::nullopt}}});
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0], (LaunchResult{projects, std::nullopt}));
  EXPECT_EQ(
      results[1],
      (LaunchResult{projects,
                    "Gone is no longer installed. Choose another application in Open With."}));
  ASSERT_TRUE(results[2].error.has_value());
  EXPECT_TRUE(results[2].error->starts_with("Not started: the launcher ")) << *results[2].error;
  EXPECT_EQ(results[3], (LaunchResult{projects, std::nullopt}));
  EXPECT_EQ(opener_.runs, (Runs{{"-a", editor, projects}, {"-a", "Finder", projects}}));
}

TEST_F(LaunchResourcesTest, GivesWebsitesWithTheSameOpenWithToOneRun) {
  using workspace_access::OpenWith;
  // Given to the first and the last website, with three others between them, so the pair does not
  // sit side by side in the list.
  const OpenWith second{"Second", make_file("second.desktop"), std::nullopt};
  const OpenWith third{"Third", make_file("third.desktop"), std::nullopt};
  // Its file is not created, unlike the two entries above.
  const OpenWith gone{"Gone", (temp_ / "applications" / "gone.desktop").string(), std::nullopt};
  opener_.outcomes = {process::Output{}, process::Output{},
                      RecordingOpener::failure({false, 1}, "third failed\n")};
  const auto results = launch({{},
                               {{"https://a.example/", second},
                                {"https://b.example/", std::nullopt},
                                {"https://c.example/", gone},
                                {"https://d.example/", third},
                                {"https://e.example/", second}},
                               {}});
  const std::string no_longer =
      "Gone is no longer installed. Choose another application in Open With.";
  EXPECT_EQ(results, (std::vector<LaunchResult>{{"https://a.example/", std::nullopt},
                                                {"https://b.example/", std::nullopt},
                                                {"https://c.example/", no_longer},
                                                {"https://d.example/", "third failed"},
                                                {"https://e.example/", std::nullopt}}));
  // Five websites are expected to need three runs: one is refused and two share a run. The results
  // above still follow list order.
  EXPECT_EQ(opener_.runs, (Runs{{"-a", second.path, "https://a.example/", "https://e.example/"},
                                {"https://b.example/"},
                                {"-a", third.path, "https://d.example/"}}));
}

}  // namespace
}  // namespace quillmar::launching
