/*
 * Tests the rendering, the cache and the command on top of them against a fake picture source, so
 * no result depends on the platform's icons. Geometry is checked by decoding the data URL back
 * into pixels. Hits and misses are read from how often the fake was asked, because a hit is
 * answered without reaching the source.
 */
#include "discovery/icon_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "discovery/application_icon.h"
#include "support/base64.h"
#include "support/testing/temp_folder.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

// An opaque red picture of a fixed size, counting how often it was asked for.
class FakeIconSource : public IconSource {
 public:
  FakeIconSource(int width = 64, int height = 32) : width_(width), height_(height) {}
  CairoSurface picture_for(const std::string&) override {
    // A plain int is enough: the tests read it only after the call that may have raised it has
    // returned.
    ++asked;
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_paint(cr);
    // The context holds its own reference to the surface, so releasing it here leaves the picture
    // alive in the handle.
    cairo_destroy(cr);
    return surface;
  }
  int asked = 0;

 private:
  int width_;
  int height_;
};

// The PNG of a data URL, decoded back into pixels.
CairoSurface decode(const std::string& url) {
  const std::string prefix = "data:image/png;base64,";
  EXPECT_TRUE(url.starts_with(prefix));
  auto bytes = base64::decode(url.substr(prefix.size()));
  EXPECT_TRUE(bytes.has_value());
  // Cairo pulls the PNG in several reads, so the position has to outlive each callback. Text that
  // fails to decode becomes an empty stream, which gives an error surface rather than a null one.
  struct Reader {
    std::string data;
    std::size_t offset = 0;
  } reader{bytes.value_or(std::string())};
  return CairoSurface(cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* out, unsigned int length) {
        auto& r = *static_cast<Reader*>(closure);
        // Cairo expects exactly the length it asked for, so a short remainder is an error and not
        // a partial read.
        if (r.offset + length > r.data.size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r.data.data() + r.offset, length, out);
        r.offset += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader));
}

uint32_t pixel(cairo_surface_t* surface, int x, int y) {
  // The stride is in bytes and may exceed four times the width, so the row is found in bytes
  // before it is read as pixels.
  const auto* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(IconRenderTest, FitsAndCentresAWidePictureLeavingTheRestTransparent) {
  FakeIconSource source(64, 32);
  const auto picture = source.picture_for("");
  const auto url = render_icon(picture.get());
  ASSERT_TRUE(url.ok()) << url.error();
  const auto image = decode(*url);
  ASSERT_EQ(cairo_image_surface_get_width(image.get()), 128);
  ASSERT_EQ(cairo_image_surface_get_height(image.get()), 128);
  EXPECT_EQ(cairo_image_surface_get_format(image.get()), CAIRO_FORMAT_ARGB32);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      // Fitting 64 × 32 into 128 doubles it to 128 × 64; centring leaves (128 - 64) / 2 = 32 empty
      // rows above and below, so rows 32 to 95 are red.
      const bool inside = y >= 32 && y < 96;
      // ARGB32 keeps alpha in the top byte of a native 32-bit value, so opaque red is 0xffff0000
      // on either byte order.
      ASSERT_EQ(pixel(image.get(), x, y), inside ? 0xffff0000u : 0u) << x << "," << y;
    }
  }
}

TEST(IconCacheTest, RendersOncePerPathAndModificationTime) {
  quillmar::testing::TempFolder temp;
  const auto bundle = (temp / "Editor.app").string();
  fs::create_directories(bundle);
  FakeIconSource source;
  IconCache cache(source);

  const auto first = cache.icon(bundle);
  const auto second = cache.icon(bundle);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(source.asked, 1);

  // Setting the time forward, rather than waiting, makes the change certain even where the file
  // system keeps coarse times.
  fs::last_write_time(bundle, fs::last_write_time(bundle) + std::chrono::seconds(5));
  ASSERT_TRUE(cache.icon(bundle).ok());
  EXPECT_EQ(source.asked, 2);
  // The newer image replaced the entry for this path instead of joining it.
  EXPECT_EQ(cache.size(), 1u);

  // A path that does not exist still gets an icon, cached without a modification time.
  const auto missing = (temp / "Missing.app").string();
  ASSERT_TRUE(cache.icon(missing).ok());
  ASSERT_TRUE(cache.icon(missing).ok());
  EXPECT_EQ(source.asked, 3);
}

TEST(IconCacheTest, EvictsTheLeastRecentlyUsedPathWhenFull) {
  FakeIconSource source(1, 1);
  IconCache cache(source);
  // Paths that do not exist are cached too, so the limit is reached without creating 256 files.
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(cache.icon("/missing/" + std::to_string(i)).ok());
  ASSERT_TRUE(cache.icon("/missing/0").ok());  // now the most recently used
  EXPECT_EQ(source.asked, 256);

  // The 257th path pushes out one entry: /missing/1, the oldest since the hit above moved
  // /missing/0 to the back.
  ASSERT_TRUE(cache.icon("/missing/256").ok());
  EXPECT_EQ(cache.size(), 256u);
  ASSERT_TRUE(cache.icon("/missing/0").ok());
  EXPECT_EQ(source.asked, 257);  // still cached
  ASSERT_TRUE(cache.icon("/missing/1").ok());
  EXPECT_EQ(source.asked, 258);  // was evicted
}

TEST(ApplicationIconTest, AnswersOnlyForCataloguedApplications) {
  runtime::Runtime runtime(1, 1);
  ApplicationCatalog catalog;
  FakeIconSource source;
  IconCache cache(source);
  // With an empty catalogue the command refuses before it asks for a picture.
  EXPECT_EQ(application_icon({"/a.app"}, runtime, catalog, cache).error(),
            "Application is not in the discovered catalog");
  EXPECT_EQ(source.asked, 0);

  ASSERT_TRUE(catalog.replace({{"/a.app", "A", std::nullopt, "/a.app"}}).ok());
  const auto icon = application_icon({"/a.app"}, runtime, catalog, cache);
  ASSERT_TRUE(icon.ok()) << icon.error();
  EXPECT_TRUE(icon->get<std::string>().starts_with("data:image/png;base64,"));
  EXPECT_EQ(source.asked, 1);
}

}  // namespace
}  // namespace quillmar::discovery
