// What a workspace launch costs on top of the opener processes it runs. A launch of N resources
// runs N opener processes one after another; everything else (loading and reading the stored
// copy, the resource check, bundle checks, folder bookmark resolution, building the results) is
// the overhead measured here, per resource:
//   BM_LaunchOverhead       launch_workspace with an opener that returns at once: pure overhead
//   BM_OpenerProcess        one run of a do-nothing opener program (/bin/true): the process floor
//   BM_LaunchWithProcesses  launch_resources running /bin/true per resource: floor + overhead
//   BM_QuillmarOpenStart    one run of quillmar-open that fails at once (no arguments): what the
//                           real opener costs before it hands anything to the desktop
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "folder_selection/folder_url.h"
#include "launching/launch_resources.h"
#include "launching/launch_workspace.h"
#include "launching/opener_process.h"
#include "platform/linux/bookmark_service_linux.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"
#include "workspace_access/database_preload.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::launching {
namespace {

namespace fs = std::filesystem;

// Succeeds at once without starting anything.
class InstantOpener final : public Opener {
 public:
  Result<process::Output> run(const std::vector<std::string>&) override {
    return process::Output{};
  }
};

// A workspace with `per_kind` applications (bundles on disk), websites and folders (with
// bookmarks), stored in a fresh database.
class LaunchFixture {
 public:
  explicit LaunchFixture(int per_kind) : bookmarks_(temp_ / "bookmark.key") {
    ok_ = workspace_access::preload_workspace_database(databases_, temp_ / "quillmar.db").ok();
    Json workspace{{"id", "bench"},
                   {"name", "Bench"},
                   {"description", ""},
                   {"icon", "code"},
                   {"accent", "persimmon"},
                   {"createdAt", "2026-10-01T09:00:00Z"},
                   {"updatedAt", "2026-10-01T09:00:00Z"},
                   {"applications", Json::array()},
                   {"websites", Json::array()},
                   {"folders", Json::array()}};
    for (int i = 0; i < per_kind; ++i) {
      const auto n = std::to_string(i);
      const auto bundle = temp_ / ("App " + n + ".app");
      fs::create_directories(bundle / "Contents");
      std::ofstream(bundle / "Contents" / "Info.plist") << "<plist/>";
      const auto folder = temp_ / ("folder-" + n);
      fs::create_directories(folder);
      const auto bookmark = bookmarks_.create(
          folder_selection::FolderUrl{folder_selection::file_url_from_path(folder.string())},
          false);
      ok_ = ok_ && bookmark.has_value();
      workspace["applications"].push_back({{"id", "a" + n},
                                           {"name", "App " + n},
                                           {"bundleId", "com.example.app" + n},
                                           {"path", bundle.string()}});
      workspace["websites"].push_back(
          {{"id", "w" + n}, {"url", "https://example.com/" + n}, {"label", ""}});
      workspace["folders"].push_back({{"id", "f" + n},
                                      {"path", folder.string()},
                                      {"bookmark", base64::encode(bookmark.value_or(""))},
                                      {"securityScoped", false}});
    }
    ok_ = ok_ &&
          workspace_access::save_workspace(databases_, workspace, workspace_access::stage_unchanged)
              .ok();
    auto resources = resolve_workspace(databases_, "bench");
    ok_ = ok_ && resources.ok();
    if (resources.ok()) resources_ = std::move(resources).value();
  }

  bool ok() const { return ok_; }
  const workspace_access::DatabaseRegistry& databases() const { return databases_; }
  platform_linux::LinuxBookmarkService& bookmarks() { return bookmarks_; }
  const workspace_access::SavedResources& resources() const { return resources_; }

 private:
  quillmar::testing::TempFolder temp_;
  workspace_access::DatabaseRegistry databases_;
  platform_linux::LinuxBookmarkService bookmarks_;
  workspace_access::SavedResources resources_;
  bool ok_ = true;
};

// Wall time per resource: launches wait on processes and workers, which CPU time would miss.
void per_resource(benchmark::State& state, int resources) {
  state.counters["per_resource"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * resources,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LaunchOverhead(benchmark::State& state) {
  LaunchFixture fixture(static_cast<int>(state.range(0)));
  if (!fixture.ok()) return state.SkipWithError("fixture failed");
  runtime::Runtime runtime(1, 1);
  InstantOpener opener;
  for (auto _ : state) {
    auto results = launch_workspace(Params{"bench"},
                                    {runtime, fixture.databases(), opener, fixture.bookmarks()});
    if (!results.ok()) return state.SkipWithError(results.error().c_str());
    benchmark::DoNotOptimize(results);
  }
  per_resource(state, 3 * static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LaunchOverhead)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenerProcess(benchmark::State& state) {
  for (auto _ : state) {
    auto ran = process::run("/bin/true", {"https://example.com/"});
    if (!ran.ok()) return state.SkipWithError(ran.error().c_str());
  }
  per_resource(state, 1);
}
BENCHMARK(BM_OpenerProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LaunchWithProcesses(benchmark::State& state) {
  LaunchFixture fixture(static_cast<int>(state.range(0)));
  if (!fixture.ok()) return state.SkipWithError("fixture failed");
  ProcessOpener opener("/bin/true");
  for (auto _ : state) {
    benchmark::DoNotOptimize(launch_resources(fixture.resources(), opener, fixture.bookmarks()));
  }
  per_resource(state, 3 * static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LaunchWithProcesses)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuillmarOpenStart(benchmark::State& state) {
  const std::string program = QUILLMAR_BINARY_DIR "/bin/quillmar-open";
  for (auto _ : state) {
    auto ran = process::run(program, {});
    if (!ran.ok()) return state.SkipWithError(ran.error().c_str());
  }
  per_resource(state, 1);
}
BENCHMARK(BM_QuillmarOpenStart)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace quillmar::launching

BENCHMARK_MAIN();
