#include "platform/linux/icon_source_linux.h"

#include <gtest/gtest.h>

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
    discovery::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 24));
    ASSERT_EQ(cairo_surface_write_to_png(surface.get(), picture.c_str()), CAIRO_STATUS_SUCCESS);
  }
  const auto bundle = root / "Editor.app";
  fs::create_directories(bundle / "Contents" / "Resources");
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
    if (c.exact) {
      EXPECT_EQ(size.width, 48);
      EXPECT_EQ(size.height, 24);
    } else {
      EXPECT_GT(size.width, 0);
    }
    EXPECT_TRUE(discovery::render_icon(found.get()).ok());
  }
}

}  // namespace
}  // namespace quillmar::platform_linux
