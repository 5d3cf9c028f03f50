// What discovery and icons cost:
//   BM_ScanLocations   a full scan of a tree of 12,000 folders (the scan's limit) with bundles and
//                      desktop entries in it, warm (the tree is in the page cache after the first
//                      run)
//   BM_IconCacheHit    `icon` for a path rendered before: one metadata read and a queue search
//   BM_RenderIcon      drawing a 512 × 512 picture into the 128 × 128 square and encoding the PNG
//   BM_FolderIcon      the Linux icon source's folder picture, drawn and encoded (no cache)
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "discovery/discover.h"
#include "discovery/icon_cache.h"
#include "platform/linux/icon_source_linux.h"
#include "support/testing/temp_folder.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

void BM_ScanLocations(benchmark::State& state) {
  quillmar::testing::TempFolder temp;
  const auto root = fs::canonical(temp.path());
  for (int i = 0; i < 120; ++i) {
    const auto parent = root / std::to_string(i);
    fs::create_directories(parent);
    for (int j = 0; j < 99; ++j) mkdir((parent / std::to_string(j)).c_str(), 0755);
    fs::create_directories(parent / "Tool.app" / "Contents");
    std::ofstream(parent / "Tool.app" / "Contents" / "Info.plist")
        << "<plist><dict><key>CFBundleName</key><string>Tool " << i << "</string></dict></plist>";
  }
  const std::vector<fs::path> roots = {root};
  std::size_t found = 0;
  for (auto _ : state) {
    auto result = scan(roots);
    found = result.applications.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["applications"] = static_cast<double>(found);
}
BENCHMARK(BM_ScanLocations)->Unit(benchmark::kMillisecond);

class SquareSource : public IconSource {
 public:
  CairoSurface picture_for(const std::string&) override {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 0.9);
    cairo_arc(cr, 256, 256, 200, 0, 6.283);
    cairo_fill(cr);
    cairo_destroy(cr);
    return surface;
  }
};

void BM_IconCacheHit(benchmark::State& state) {
  SquareSource source;
  IconCache cache(source);
  const std::string path = fs::temp_directory_path().string();
  for (int i = 0; i < 255; ++i) (void)cache.icon("/missing/" + std::to_string(i));
  (void)cache.icon(path);  // the last entry: a search walks the whole queue
  for (auto _ : state) benchmark::DoNotOptimize(cache.icon(path));
}
BENCHMARK(BM_IconCacheHit)->Unit(benchmark::kMicrosecond);

void BM_RenderIcon(benchmark::State& state) {
  SquareSource source;
  const auto picture = source.picture_for("");
  for (auto _ : state) benchmark::DoNotOptimize(render_icon(picture.get()));
}
BENCHMARK(BM_RenderIcon)->Unit(benchmark::kMicrosecond);

void BM_FolderIcon(benchmark::State& state) {
  platform_linux::LinuxIconSource source;
  const std::string path = fs::temp_directory_path().string();
  for (auto _ : state) {
    const auto picture = source.picture_for(path);
    benchmark::DoNotOptimize(render_icon(picture.get()));
  }
}
BENCHMARK(BM_FolderIcon)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmar::discovery
BENCHMARK_MAIN();
