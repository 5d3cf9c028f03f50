/*
 * Runs real sessions against a library below a temporary home, with fakes for the platform, and
 * compares the replies as text. The fixture redirects the environment first; each test then builds
 * its own session, which opens the library there. The tests check that the bindings match the
 * command table, that a workspace can be saved, listed and removed, how malformed arguments are
 * refused, when a library that failed to open is reported, and for which list a remembered first
 * screen is given back.
 */
#include "session/headless_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "commands/command_table.h"
#include "discovery/testing/fake_running_source.h"
#include "folder_selection/testing/fake_bookmark_service.h"
#include "folder_selection/testing/scoped_environment.h"
#include "launching/testing/recording_opener.h"
#include "session/command_bindings.h"
#include "session/first_screen_store.h"
#include "session/remember_first_screen.h"
#include "support/testing/temp_folder.h"
#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::session {
namespace {

// Gives an empty surface for whatever it is asked, so no test depends on the icons installed on
// the machine.
class NoIcons final : public discovery::IconSource {
 public:
  discovery::CairoSurface picture_for(const std::string&) override { return {}; }
};

// Fails each time, so a test can never start a browser.
class NoPages final : public updates::PageOpener {
 public:
  Status open(const std::string&) override { return Error{"no browser here"}; }
};

// A session against a library in a temporary home, with fakes at the platform seam.
class HeadlessSessionTest : public ::testing::Test {
 protected:
  // Runs before the test's body, where the sessions are built: a session opens its library in its
  // constructor, so the variables must point into the temporary home by then.
  HeadlessSessionTest() {
    environment_.unset("APP_SANDBOX_CONTAINER_ID");
    environment_.set("HOME", home_.path().string());
    environment_.set("XDG_CONFIG_HOME", (home_ / "config").string());
    environment_.set("XDG_DATA_HOME", (home_ / "data").string());
  }

  folder_selection::testing::ScopedEnvironment environment_;
  quillmar::testing::TempFolder home_;
  folder_selection::testing::FakeBookmarkService bookmarks_;
  discovery::testing::FakeRunningSource running_;
  NoIcons icons_;
  launching::testing::RecordingOpener opener_;
  NoPages pages_;
  // Nothing in this fixture creates a file at this path. The member has to stay below home_, whose
  // path it reads while being constructed.
  browser_tabs::TabHost tab_host_{(home_ / "no-tab-host").string()};
  // Holds references to the fakes above and leaves the main thread, the folder panel and the
  // window system null, as in a headless run.
  PlatformServices platform_{bookmarks_, running_, icons_, opener_, pages_, tab_host_};
};

// Gives a success and a failure the same form, so that a comparison that does not hold prints the
// error's message instead of a bare false.
std::string text_of(const commands::Reply& reply) {
  return reply.ok() ? reply->text() : reply.error();
}

// Checks both directions: the loop finds a table entry without a handler, and the equal sizes then
// rule out a handler the table does not name, as long as the table's names are distinct.
TEST_F(HeadlessSessionTest, BindsEveryCommandOfTheTable) {
  runtime::Runtime runtime(1, 1);
  workspace_access::DatabaseRegistry databases;
  const auto handlers = bind_commands({runtime, databases, platform_});
  for (const auto& command : commands::command_table()) {
    EXPECT_TRUE(handlers.contains(command.name)) << command.name;
  }
  EXPECT_EQ(handlers.size(), commands::command_table().size());
}

TEST_F(HeadlessSessionTest, SavesListsAndRemovesInTheLibrary) {
  const HeadlessSession session(platform_);
  EXPECT_EQ(text_of(session.call("list_workspaces", Json::object())), "[]");
  // The fixture's workspace is expected to carry the id "ws-1", by which it is looked for and
  // removed below.
  const auto workspace = workspace_access::testing::valid_workspace();
  EXPECT_EQ(text_of(session.call("save_workspace", {{"workspace", workspace}})), "null");
  const auto listed = session.call("list_workspaces", Json::object());
  ASSERT_TRUE(listed.ok()) << listed.error();
  const auto value = listed->value();
  ASSERT_EQ(value.size(), 1u);
  EXPECT_EQ(value[0].at("id"), "ws-1");
  EXPECT_EQ(text_of(session.call("remove_workspace", {{"workspaceId", "ws-1"}})), "null");
  EXPECT_EQ(text_of(session.call("list_workspaces", Json::object())), "[]");
}

TEST_F(HeadlessSessionTest, RefusesMalformedFolderRequests) {
  struct Case {
    const char* description;
    Json folders;
    const char* expected;
  } cases[] = {
      {"missing id", Json::array({{{"path", "/x"}}}),
       "invalid args `folders` for command `inspect_folders`: entry 0: missing field `id`"},
      {"missing path", Json::array({{{"id", "a"}}}),
       "invalid args `folders` for command `inspect_folders`: entry 0: missing field `path`"},
      {"null securityScoped",
       Json::array({{{"id", "a"}, {"path", "/x"}, {"securityScoped", nullptr}}}),
       "invalid args `folders` for command `inspect_folders`: entry 0: invalid type for "
       "`securityScoped`"},
  };
  const HeadlessSession session(platform_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(text_of(session.call("inspect_folders", {{"folders", c.folders}})), c.expected);
  }
  // Well-formed requests pass the check; the command itself then refuses more than 30 folders.
  Json existing = Json::array();
  // 31 entries, with ids "0" to "30", are one more than the limit. This platform has no folder
  // panel, yet the refusal expected is the one about the count, so the count has to be checked
  // before the panel is.
  for (int i = 0; i < 31; ++i) existing.push_back({{"id", std::to_string(i)}, {"path", "/x"}});
  EXPECT_EQ(text_of(session.call("select_folders", {{"existing", existing}})),
            "Use at most 30 folders");
}

TEST_F(HeadlessSessionTest, TellsWhyTheLibraryIsMissingOnlyToACommandThatNeedsIt) {
  // XDG_CONFIG_HOME names this path, so no folder can be made below it and opening the library has
  // to fail.
  std::ofstream(home_ / "config") << "a file where the configuration folder should be";
  ::testing::internal::CaptureStderr();
  // Built while standard error is captured, so the empty capture below covers the failed opening
  // as well as the first command.
  const HeadlessSession session(platform_, LibraryReport::kWhenNeeded);
  EXPECT_EQ(text_of(session.call("select_folders", {{"existing", Json::array()}})),
            "Cannot open the folder picker");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  ::testing::internal::CaptureStderr();
  // The same session now runs a command that reads the library: the reply is the fixed message,
  // and the reason goes to standard error only.
  EXPECT_EQ(text_of(session.call("list_workspaces", Json::object())),
            workspace_access::kNotLoadedMessage);
  EXPECT_TRUE(::testing::internal::GetCapturedStderr().starts_with(
      "Could not open the workspace database: "));
}

// The markup is remembered for the list the library gives now, and a list changed since (by the
// command line, another save) is neither remembered nor shown at the next start.
TEST_F(HeadlessSessionTest, RemembersTheFirstScreenOnlyForTheCurrentList) {
  const HeadlessSession session(platform_);
  const auto workspace = workspace_access::testing::valid_workspace();
  ASSERT_EQ(text_of(session.call("save_workspace", {{"workspace", workspace}})), "null");
  const auto listed = session.call("list_workspaces", Json::object());
  ASSERT_TRUE(listed.ok()) << listed.error();
  // The escaped brackets must come back exactly as given: they are text on the page, not an
  // element to refuse.
  const std::string markup = "<h3>&lt;/div&gt;&lt;img src=x onerror=alert(1)&gt;</h3>";
  // As the page sends it: the list it decoded, written again by JSON.stringify.
  const Json shown = json::parse(listed->text()).value();
  EXPECT_EQ(
      text_of(session.call("remember_first_screen", {{"markup", markup}, {"workspaces", shown}})),
      "null");
  const auto file = first_screen_file(home_ / "config" / "app.quillmar.desktop");
  // The markup is looked up with the text of the list reply, the same text whose digest it was
  // stored with.
  EXPECT_EQ(remembered_first_screen(file, listed->text()), markup);

  // An empty list differs from the one stored workspace, so this markup is refused because of the
  // list.
  EXPECT_EQ(text_of(session.call("remember_first_screen",
                                 {{"markup", "<p>stale</p>"}, {"workspaces", Json::array()}})),
            kListChanged);
  // Here the list does match, so the refusal can only come from the check of the markup.
  EXPECT_EQ(text_of(session.call("remember_first_screen",
                                 {{"markup", "<script>x</script>"}, {"workspaces", shown}})),
            "The first screen holds a <script> element, which is not allowed.");
  // Neither refused call may have replaced what was stored first.
  EXPECT_EQ(remembered_first_screen(file, listed->text()), markup);

  // Only the name changes. That is enough to give the list another text, and so another digest
  // than the one stored with the markup.
  auto renamed = workspace;
  renamed["name"] = "Renamed";
  ASSERT_EQ(text_of(session.call("save_workspace", {{"workspace", renamed}})), "null");
  const auto relisted = session.call("list_workspaces", Json::object());
  ASSERT_TRUE(relisted.ok()) << relisted.error();
  EXPECT_EQ(remembered_first_screen(file, relisted->text()), std::nullopt);
}

}  // namespace
}  // namespace quillmar::session
