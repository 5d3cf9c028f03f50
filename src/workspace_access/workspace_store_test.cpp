/*
 * Exercises the store against real SQLite files in temporary folders. Tests of saving go through
 * the fixture's own library and check messages, order and the stored text. Tests of damaged or
 * unusual payloads write rows directly with write_raw_library, because save_workspace would refuse
 * them or store them in another form, and then open that file through a registry of their own. The
 * last test races many threads on one registry.
 */
#include "workspace_access/workspace_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/testing/temp_folder.h"
#include "workspace_access/database_preload.h"
#include "workspace_access/sqlite.h"
#include "workspace_access/workspace_payload.h"
#include "workspace_access/workspace_test_fixture.h"

namespace quillmar::workspace_access {
namespace {

using testing::valid_workspace;

// Gives each test a fresh library, since GoogleTest builds a new fixture object for every test.
class WorkspaceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this call the registry has no database, and each store call fails as in
    // ReportsADatabaseThatIsNotLoaded.
    ASSERT_TRUE(preload_workspace_database(databases_, folder_ / "quillmar.db").ok());
  }

  // Uses a stage that leaves the workspace alone, so a test sees the store's own checks and can
  // compare the stored text with what it passed in.
  Status save(Json workspace) {
    return save_workspace(databases_, std::move(workspace), stage_unchanged);
  }

  // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile in a
  // function that returns one.
  std::vector<std::string> listed_ids() {
    auto listed = list_workspaces(databases_);
    EXPECT_TRUE(listed.ok()) << listed.error();
    std::vector<std::string> ids;
    for (const auto& workspace : *listed) ids.push_back(workspace.at("id"));
    return ids;
  }

  // Must stay above databases_: members are destroyed in reverse order, so the registry goes
  // before the folder that holds its file.
  quillmar::testing::TempFolder folder_;
  DatabaseRegistry databases_;
};

// The result must be an empty array, not null, which is why it is compared with Json::array()
// rather than checked for size.
TEST_F(WorkspaceStoreTest, ListsAnEmptyDatabaseAsAnEmptyArray) {
  auto listed = list_workspaces(databases_);
  ASSERT_TRUE(listed.ok());
  EXPECT_EQ(*listed, Json::array());
}

// The registry is never preloaded, so each call stops at its pool lookup, before any workspace or
// id is looked at.
TEST_F(WorkspaceStoreTest, ReportsADatabaseThatIsNotLoaded) {
  DatabaseRegistry empty;
  for (const auto& message :
       {list_workspaces(empty).error(),
        save_workspace(empty, valid_workspace(), stage_unchanged).error(),
        remove_workspace(empty, "x").error(), load_workspace_payload(empty, "x").error()}) {
    EXPECT_EQ(message, "Workspace database is not loaded");
  }
}

// Saving "a" again keeps its rowid, so the order stays a, b. Once removed, "a" is inserted as a
// new row with a rowid above that of "b", and the order becomes b, a.
TEST_F(WorkspaceStoreTest, KeepsSaveOrderAndReplacesInPlace) {
  ASSERT_TRUE(save(valid_workspace("a")).ok());
  ASSERT_TRUE(save(valid_workspace("b")).ok());
  Json renamed = valid_workspace("a");
  renamed["name"] = "Renamed";
  renamed["updatedAt"] = "2026-11-01T10:00:00Z";
  ASSERT_TRUE(save(renamed).ok());
  EXPECT_EQ(listed_ids(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(list_workspaces(databases_)->at(0).at("name"), "Renamed");

  ASSERT_TRUE(remove_workspace(databases_, "a").ok());
  // Deleting an id that matches no row still succeeds.
  ASSERT_TRUE(remove_workspace(databases_, "never-saved").ok());
  ASSERT_TRUE(save(valid_workspace("a")).ok());
  EXPECT_EQ(listed_ids(), (std::vector<std::string>{"b", "a"}));
}

// Members the store does not know, at the top level and inside a website, must survive a save and
// a load. The prefix check pins the key order: "accent" sorts before "applications", although the
// fixture lists "id" first.
TEST_F(WorkspaceStoreTest, StoresSortedCompactPayloadWithUnknownMembers) {
  Json workspace = valid_workspace();
  workspace["shortcut"] = {{"key", "1"}};
  workspace["websites"][0]["browserId"] = "com.google.Chrome";
  ASSERT_TRUE(save(workspace).ok());
  auto payload = load_workspace_payload(databases_, "ws-1");
  ASSERT_TRUE(payload.ok());
  EXPECT_EQ(*payload, json::write_compact(workspace));
  EXPECT_EQ(payload->rfind("{\"accent\":\"persimmon\",\"applications\":", 0), 0u);
  EXPECT_EQ(list_workspaces(databases_)->at(0), workspace);
}

TEST_F(WorkspaceStoreTest, LimitsThePayloadToOneMebibyteBeforeAnyOtherCheck) {
  Json workspace = valid_workspace();
  workspace["padding"] = "";
  // The size with empty padding. Each 'x' needs no escape and adds one byte, so padding of
  // kMaxPayloadBytes - base lands exactly on the limit, which is still accepted.
  const auto base = json::write_compact(workspace).size();
  workspace["padding"] = std::string(kMaxPayloadBytes - base, 'x');
  ASSERT_EQ(json::write_compact(workspace).size(), kMaxPayloadBytes);
  EXPECT_TRUE(save(workspace).ok());

  workspace["padding"] = std::string(kMaxPayloadBytes - base + 1, 'x');
  // A new id makes a wrongly accepted save show up as a second entry in the final listing.
  workspace["id"] = "other";
  EXPECT_EQ(save(workspace).error(), "Workspace is too large");
  workspace["icon"] = "Code";  // invalid too, at the same size
  EXPECT_EQ(save(workspace).error(), "Workspace is too large");
  EXPECT_EQ(listed_ids(), (std::vector<std::string>{"ws-1"}));
}

// Each bad id is tried twice: alone, where the id message appears, and with the icon missing too,
// where the metadata message must win because the id is checked last.
TEST_F(WorkspaceStoreTest, RefusesBadIdsAfterTheOtherChecks) {
  struct Case {
    const char* description;
    Json id;
  } cases[] = {
      {"101 bytes", std::string(101, 'i')},
      {"line feed", "a\nb"},
      {"C1 control", "a\u0085"},
      {"empty", ""},
      {"number", 7},
      {"absent", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Json workspace = valid_workspace();
    // A null id in the table stands for a workspace with no "id" member at all.
    if (c.id.is_null())
      workspace.erase("id");
    else
      workspace["id"] = c.id;
    EXPECT_EQ(save(workspace).error(), "Invalid workspace ID");
    workspace.erase("icon");
    EXPECT_EQ(save(workspace).error(), "Missing workspace icon");
  }
  // 100 bytes is the longest id accepted; the 101-byte case above is the first refused.
  Json hundred = valid_workspace(std::string(100, 'i'));
  EXPECT_TRUE(save(hundred).ok());
}

// Covers two failures ahead of the transaction: a blank name stopped by the metadata check, and a
// stage that returns an error. The stage's message must reach the caller unchanged.
TEST_F(WorkspaceStoreTest, AFailedSaveLeavesTheStoredRowAsItWas) {
  ASSERT_TRUE(save(valid_workspace()).ok());
  const auto before = load_workspace_payload(databases_, "ws-1");
  Json broken = valid_workspace();
  broken["name"] = "   ";
  EXPECT_EQ(save(broken).error(), "Invalid workspace name or description");
  const ResourceStage failing_stage = [](Json) -> Result<StagedWorkspace> {
    return Error{"stage said no"};
  };
  EXPECT_EQ(save_workspace(databases_, valid_workspace(), failing_stage).error(), "stage said no");
  EXPECT_EQ(load_workspace_payload(databases_, "ws-1").value(), before.value());
}

// A library file whose rows hold `payloads` as they are (ids "0", "1", ...), in a table made
// without the JSON check, as an older or foreign writer might have left it.
void write_raw_library(const std::filesystem::path& file,
                       const std::vector<std::string>& payloads) {
  // The connection is local, so it is closed before the caller opens the same file through a
  // registry. A failed ASSERT here leaves only this function; the calling test runs on.
  auto connection = SqliteConnection::open(file);
  ASSERT_TRUE(connection.ok());
  ASSERT_TRUE(connection
                  ->execute("CREATE TABLE workspaces (id TEXT PRIMARY KEY NOT NULL, payload TEXT "
                            "NOT NULL, updated_at TEXT NOT NULL)")
                  .ok());
  // Rows go in by index, so the ids match the listing order. The constant 't' will do as update
  // time because the listings select only id and payload.
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    ASSERT_TRUE(
        connection
            ->execute("INSERT INTO workspaces VALUES(?,?,'t')", {std::to_string(i), payloads[i]})
            .ok());
  }
}

// Rows 1 and 3, broken JSON and an empty text, are damaged. Both listings must fail as a whole,
// while read_workspaces returns rows 0 and 2 and names the others.
TEST_F(WorkspaceStoreTest, ReportsStoredTextThatIsNotJson) {
  quillmar::testing::TempFolder other;
  write_raw_library(other / "quillmar.db", {R"({"id":"a"})", "{oops", R"({"id":"b"})", ""});
  DatabaseRegistry registry;
  ASSERT_TRUE(preload_workspace_database(registry, other / "quillmar.db").ok());
  EXPECT_EQ(list_workspaces(registry).error(), "Saved workspace data is invalid");
  EXPECT_EQ(list_workspaces_text(registry).error(), "Saved workspace data is invalid");
  // The rows that can be read are still there to rescue, and the others are named.
  const auto readable = read_workspaces(registry);
  ASSERT_TRUE(readable.ok()) << readable.error();
  EXPECT_EQ(readable->workspaces, Json::parse(R"([{"id":"a"},{"id":"b"}])"));
  EXPECT_EQ(readable->damaged_ids, (std::vector<std::string>{"1", "3"}));
}

// One library for the listing test: `payloads` become its rows, in this order.
struct ListingCase {
  const char* description;
  std::vector<std::string> payloads;
};

// The listing's text is the value's text, whether a payload is copied or read and written again.
TEST_F(WorkspaceStoreTest, ListingTextIsTheWrittenListOfEveryLibrary) {
  const std::string saved = json::write_compact(valid_workspace());
  // Mixes texts that can be copied as stored with texts that must be rewritten. For example,
  // {"b":1,"a":2,"a":3} has to come out as {"a":3,"b":1}: keys ascending, the last value of a
  // repeated key kept. Scalar rows show that a listing does not require a payload to be an object.
  const ListingCase cases[] = {
      {"empty library", {}},
      {"saved workspaces", {saved, json::write_compact(valid_workspace("ws-2"))}},
      {"unknown members", {R"({"id":"a","zFuture":{"deep":[1,{"k":null}]},"~":true})"}},
      {"unicode", {"{\"id\":\"caf\xC3\xA9\",\"name\":\"\xF0\x9F\x9A\x80 \xE2\x80\xA8\"}"}},
      {"escapes",
       {R"({"d":"\"\\\b\f\n\r\t\u0001","id":"a"})", R"({"d":"\/\u00e9\ud83d\ude80\u000A"})"}},
      {"negative zero", {R"({"n":-0,"m":-0.0})", R"([-0])"}},
      {"big integers",
       {"[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]"}},
      {"fractions", {"[1E5,1.50,0.1,2.5e-3,-0.0,1.0]"}},
      {"keys out of order and twice", {R"({"b":1,"a":2,"a":3})"}},
      {"white space and a byte-order mark", {"\xEF\xBB\xBF { \"id\" : \"a\" }\n"}},
      {"escaped keys", {R"({"\u0062":1,"a":2})"}},
      {"scalar rows", {"null", "\"text\"", "7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // A folder and registry for each case keep the rows of one library out of the next; the
    // fixture's own library is not used.
    quillmar::testing::TempFolder folder;
    write_raw_library(folder / "quillmar.db", c.payloads);
    DatabaseRegistry registry;
    ASSERT_TRUE(preload_workspace_database(registry, folder / "quillmar.db").ok());
    const auto value = list_workspaces(registry);
    ASSERT_TRUE(value.ok()) << value.error();
    const auto text = list_workspaces_text(registry);
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, json::write_compact(json::to_ordered(*value)));
  }
}

// Eight threads save 25 workspaces each under ids of their own, and all of them also overwrite
// "shared". That leaves 8 * 25 + 1 = 201 rows.
TEST_F(WorkspaceStoreTest, ConcurrentSavesFromManyThreadsLoseNothing) {
  constexpr int kThreads = 8;
  constexpr int kSavesPerThread = 25;
  std::vector<std::thread> threads;
  // Atomic because all the threads add to it; it is read only after they are joined.
  std::atomic<int> failures = 0;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kSavesPerThread; ++i) {
        Json workspace = valid_workspace("t" + std::to_string(t) + "-" + std::to_string(i));
        workspace["description"] = std::string(200, static_cast<char>('a' + t));
        if (!save(workspace).ok()) ++failures;
        // Every thread also rewrites one shared id, so writes to the same row race as well.
        Json shared = valid_workspace("shared");
        // Any thread may write the shared row last, so the check below asks only that its 200
        // letters agree, not which letter it is.
        shared["description"] = std::string(200, static_cast<char>('a' + t));
        if (!save(shared).ok()) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  auto listed = list_workspaces(databases_);
  ASSERT_TRUE(listed.ok());
  EXPECT_EQ(listed->size(), static_cast<std::size_t>(kThreads * kSavesPerThread + 1));
  for (const auto& workspace : *listed) {
    // No interleaved writes: each description is one thread's letter throughout.
    const std::string description = workspace.at("description");
    EXPECT_EQ(description, std::string(200, description.front()));
  }
}

}  // namespace
}  // namespace quillmar::workspace_access
