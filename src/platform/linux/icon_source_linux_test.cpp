/*
 * Exercises the icon source on desktop entries, bundles and pictures written to a temporary
 * folder, together with the icon themes installed on the machine. One test checks that each kind
 * of path gets a picture, one that unusable icons end in the same generic picture, and one that a
 * huge picture is decoded small, judged by the growth of the process's peak memory. The helpers
 * compare surfaces byte by byte and write the huge PNG as a stream, so that the fixture itself
 * doesn't hide the memory being measured.
 */
#include "platform/linux/icon_source_linux.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "discovery/icon_cache.h"
#include "support/testing/temp_folder.h"

namespace quillmar::platform_linux {
namespace {

namespace fs = std::filesystem;

struct Size {
  int width;
  int height;
};

// A null surface counts as 0 × 0, so no cairo getter is called on it.
Size size_of(const discovery::CairoSurface& surface) {
  if (!surface) return {0, 0};
  return {cairo_image_surface_get_width(surface.get()),
          cairo_image_surface_get_height(surface.get())};
}

// Works without a display: the pictures come from files and the data folders' icon themes.
TEST(LinuxIconSourceTest, FindsPicturesForEntriesBundlesFoldersAndUnknownPaths) {
  quillmar::testing::TempFolder temp;
  const auto root = fs::canonical(temp.path());
  // A 48 × 24 PNG made with cairo, used as a bundle's icon and a desktop entry's icon file.
  const auto picture = root / "picture.png";
  {
    // Both edges are below 128, so the picture must come back at its own size; the uneven shape
    // would also reveal swapped edges.
    discovery::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 24));
    ASSERT_EQ(cairo_surface_write_to_png(surface.get(), picture.c_str()), CAIRO_STATUS_SUCCESS);
  }
  const auto bundle = root / "Editor.app";
  fs::create_directories(bundle / "Contents" / "Resources");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // source reads it.
  std::ofstream(bundle / "Contents" / "Info.plist")
      << "<plist><dict><key>CFBundleIconFile</key><string>editor.png</string></dict></plist>";
  fs::copy_file(picture, bundle / "Contents" / "Resources" / "editor.png");
  std::ofstream(root / "entry.desktop")
      << "[Desktop Entry]\nType=Application\nName=E\nIcon=" << picture.string() << "\n";

  LinuxIconSource source;
  struct Case {
    const char* description;
    std::string path;
    bool exact;  // the fixture picture itself, else any theme picture
  } cases[] = {
      {"a bundle's icon file", bundle.string(), true},
      {"a desktop entry's icon file", (root / "entry.desktop").string(), true},
      {"a folder", root.string(), false},
      {"a path that does not exist", (root / "missing").string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto found = source.picture_for(c.path);
    ASSERT_TRUE(found) << "no picture";
    const auto size = size_of(found);
    // Theme pictures depend on what is installed, so for those only a non-empty size can be
    // expected.
    if (c.exact) {
      EXPECT_EQ(size.width, 48);
      EXPECT_EQ(size.height, 24);
    } else {
      EXPECT_GT(size.width, 0);
    }
    // The surface must also be usable by the step that follows in the program, not just have the
    // right size.
    EXPECT_TRUE(discovery::render_icon(found.get()).ok());
  }
}

// Both surfaces must be non-null; the test asserts this before calling.
bool same_pixels(const discovery::CairoSurface& a, const discovery::CairoSurface& b) {
  const auto size = size_of(a);
  if (size.width != size_of(b).width || size.height != size_of(b).height) return false;
  const int stride = cairo_image_surface_get_stride(a.get());
  // With equal strides the two buffers can be compared as one run of stride × height bytes.
  if (stride != cairo_image_surface_get_stride(b.get())) return false;
  return std::equal(cairo_image_surface_get_data(a.get()),
                    cairo_image_surface_get_data(a.get()) + stride * size.height,
                    cairo_image_surface_get_data(b.get()));
}

// Guards the comparisons in the next test: blank pictures of one size would all be equal and prove
// nothing.
bool fully_transparent(const discovery::CairoSurface& surface) {
  const auto size = size_of(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  return std::all_of(data, data + cairo_image_surface_get_stride(surface.get()) * size.height,
                     [](unsigned char byte) { return byte == 0; });
}

TEST(LinuxIconSourceTest, AnIconThatIsNoPictureGetsTheGenericApplicationIcon) {
  quillmar::testing::TempFolder temp;
  const auto root = fs::canonical(temp.path());
  std::ofstream(root / "not-an-image.png") << "<html>not a picture</html>";
  std::ofstream(root / "generic.desktop")
      << "[Desktop Entry]\nType=Application\nName=G\nIcon=application-x-executable\n";
  LinuxIconSource source;
  // The reference picture is fetched by theme name, the same name the fallback tries first.
  const auto generic = source.picture_for((root / "generic.desktop").string());
  ASSERT_TRUE(generic);
  ASSERT_FALSE(fully_transparent(generic));

  struct Case {
    const char* description;
    std::string icon;
  } cases[] = {
      {"a missing file", (root / "missing.png").string()},
      {"a file that is no picture", (root / "not-an-image.png").string()},
      {"an empty file", "/dev/null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Each case overwrites the same entry and asks the same source, so this also shows that no
    // result is remembered by path.
    std::ofstream(root / "entry.desktop")
        << "[Desktop Entry]\nType=Application\nName=E\nIcon=" << c.icon << "\n";
    const auto found = source.picture_for((root / "entry.desktop").string());
    ASSERT_TRUE(found) << "no picture";
    EXPECT_TRUE(same_pixels(found, generic));
  }
}

// A PNG of `width` × `height` transparent pixels, compressed row by row so that writing it never
// holds the whole picture in memory.
void write_large_png(const fs::path& file, std::uint32_t width, std::uint32_t height) {
  std::ofstream out(file, std::ios::binary);
  // A PNG chunk is the data's length, a four-letter type, the data and a checksum. The length
  // counts the data alone, while the checksum covers type and data, so the two are computed from
  // different strings.
  const auto chunk = [&](const char* type, const std::string& data) {
    std::string bytes;
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((data.size() >> shift) & 0xFF);
    std::string body = std::string(type) + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    bytes += body;
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((crc >> shift) & 0xFF);
    out << bytes;
  };
  out << "\x89PNG\r\n\x1a\n";
  std::string header;
  for (const std::uint32_t value : {width, height}) {
    // Most significant byte first, as PNG requires: 8000 is written as 00 00 1F 40.
    for (int shift : {24, 16, 8, 0}) header += static_cast<char>((value >> shift) & 0xFF);
  }
  // The explicit length is needed because the literal contains zero bytes, which would otherwise
  // end the string after two characters.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  chunk("IHDR", header);

  z_stream stream{};
  ASSERT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
  // For a width of 8000 this is 32001 bytes. All zeros means no filtering and transparent pixels,
  // so the same row serves for the whole picture.
  std::string row(1 + std::size_t{width} * 4, '\0');  // filter byte, then the pixels
  std::string compressed;
  unsigned char buffer[65536];
  // Runs one turn past the last row: that turn has no input and tells zlib to finish, which writes
  // out what it still holds.
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(row.data());
    stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A full buffer means more output may be pending, so deflate is called again until it leaves
    // room; stopping earlier would lose data.
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  chunk("IDAT", compressed);
  chunk("IEND", "");
}

// Linux reports this in kilobytes. It is a high-water mark that never falls, so only use beyond
// the earlier peak shows up as growth.
long peak_resident_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(LinuxIconSourceTest, LoadsAHugeRasterIconAtTheSizeItIsDrawn) {
  quillmar::testing::TempFolder temp;
  const auto root = fs::canonical(temp.path());
  write_large_png(root / "huge.png", 8000, 4000);
  std::ofstream(root / "entry.desktop")
      << "[Desktop Entry]\nType=Application\nName=E\nIcon=" << (root / "huge.png").string() << "\n";

  // Taken after the PNG is written, so the cost of making the fixture is already in the baseline.
  const long before = peak_resident_kilobytes();
  LinuxIconSource source;
  const auto found = source.picture_for((root / "entry.desktop").string());
  // One decoded copy is 8000 × 4000 × 4 bytes, or 125,000 KB. The limit of 190 × 1024 = 194,560 KB
  // leaves room for one such copy but not for two, which need 250,000 KB.
  const long grown_kilobytes = peak_resident_kilobytes() - before;
  ASSERT_TRUE(found);
  // Fitted into 128 × 128 with its proportions kept, 8000 × 4000 shrinks by 62.5 to 128 × 64.
  EXPECT_EQ(size_of(found).width, 128);
  EXPECT_EQ(size_of(found).height, 64);
  // The decoded picture is 125 MB; a second full-size copy as a surface doubled it.
  EXPECT_LT(grown_kilobytes, 190 * 1024);
}

}  // namespace
}  // namespace quillmar::platform_linux
