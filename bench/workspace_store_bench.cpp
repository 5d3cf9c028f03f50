// Save and list throughput of the workspace store on a real SQLite file, for a typical workspace
// and for one at the 30-resources-per-kind limit.
#include <benchmark/benchmark.h>

#include <string>

#include "support/testing/temp_folder.h"
#include "workspace_access/database_preload.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::workspace_access {
namespace {

Json workspace_with(int resources_per_kind, const std::string& id) {
  Json workspace{{"id", id},
                 {"name", "Development"},
                 {"description", "Code. Build. Ship."},
                 {"icon", "code"},
                 {"accent", "persimmon"},
                 {"createdAt", "2026-10-01T09:00:00.000Z"},
                 {"updatedAt", "2026-10-01T09:00:00.000Z"},
                 {"applications", Json::array()},
                 {"websites", Json::array()},
                 {"folders", Json::array()},
                 {"snapshot", nullptr}};
  for (int i = 0; i < resources_per_kind; ++i) {
    const auto n = std::to_string(i);
    workspace["applications"].push_back(
        {{"id", "a" + n}, {"name", "App " + n}, {"bundleId", "com.example.app" + n}});
    workspace["websites"].push_back(
        {{"id", "w" + n}, {"url", "https://example.com/" + n}, {"label", "Site " + n}});
    workspace["folders"].push_back({{"id", "f" + n}, {"path", "/srv/projects/" + n}});
  }
  return workspace;
}

void BM_SaveWorkspace(benchmark::State& state) {
  quillmar::testing::TempFolder folder;
  DatabaseRegistry databases;
  if (!preload_workspace_database(databases, folder / "quillmar.db").ok()) {
    state.SkipWithError("database did not open");
    return;
  }
  const Json workspace = workspace_with(static_cast<int>(state.range(0)), "bench");
  for (auto _ : state) {
    auto saved = save_workspace(databases, workspace, stage_unchanged);
    benchmark::DoNotOptimize(saved);
  }
}
BENCHMARK(BM_SaveWorkspace)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

// Times `list` over a library of state.range(0) workspaces of 30 resources (10 of each kind).
template <class List>
void time_listing(benchmark::State& state, List list) {
  quillmar::testing::TempFolder folder;
  DatabaseRegistry databases;
  if (!preload_workspace_database(databases, folder / "quillmar.db").ok()) {
    state.SkipWithError("database did not open");
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    (void)save_workspace(databases, workspace_with(10, "ws" + std::to_string(i)), stage_unchanged);
  }
  for (auto _ : state) {
    auto listed = list(databases);
    benchmark::DoNotOptimize(listed);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ListWorkspaces(benchmark::State& state) {
  time_listing(state, [](const DatabaseRegistry& databases) { return list_workspaces(databases); });
}
BENCHMARK(BM_ListWorkspaces)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The list as the page receives it: the reply's text, stored payloads copied as they are.
void BM_ListWorkspacesReply(benchmark::State& state) {
  time_listing(state,
               [](const DatabaseRegistry& databases) { return list_workspaces_text(databases); });
}
BENCHMARK(BM_ListWorkspacesReply)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same text written from the listed values, as every row would be if none were in the
// written form: the reference for the copy.
void BM_ListWorkspacesReplyFromValues(benchmark::State& state) {
  time_listing(state, [](const DatabaseRegistry& databases) {
    return json::write_compact(json::to_ordered(*list_workspaces(databases)));
  });
}
BENCHMARK(BM_ListWorkspacesReplyFromValues)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillmar::workspace_access

BENCHMARK_MAIN();
