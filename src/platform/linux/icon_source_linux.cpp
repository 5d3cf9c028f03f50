/*
 * Finds a picture for a path and returns it as a cairo surface of bounded size. A desktop entry or
 * an app bundle yields an icon file or a theme name; when neither does, GIO's content type
 * supplies a list of names. Names become a file by searching the theme folders, whose ranked lists
 * are parsed on first use and kept in `themes_` for the object's life. The file is then decoded by
 * gdk-pixbuf and converted for cairo. A file that can't be decoded, or a name found nowhere, leads
 * to a generic icon, and a null surface is returned only when that fails too.
 */
#include "platform/linux/icon_source_linux.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "discovery/bundle_info.h"
#include "platform/linux/glib_handles.h"

namespace quillmar::platform_linux {
namespace {

namespace fs = std::filesystem;
using discovery::CairoSurface;
using platform::GCharHandle;
using platform::GObjectHandle;
using KeyFile = UniqueHandle<GKeyFile, g_key_file_free>;
using Strings = UniqueHandle<gchar*, g_strfreev>;

// The edge in pixels that both the folder ranking and the decoding aim at; the two must agree, or
// the best-ranked file would be scaled needlessly.
constexpr int kWanted = 128;

// The `error_code` overload reports failure instead of throwing, so a path that can't be examined
// simply counts as no file.
bool is_file(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// The user's folder comes first, and the stable sort in `theme_folders` keeps that order, so a
// user's icon wins over a system one of equal rank.
std::vector<std::string> icon_bases() {
  std::vector<std::string> bases;
  bases.push_back(std::string(g_get_user_data_dir()) + "/icons");
  for (const char* const* dir = g_get_system_data_dirs(); *dir != nullptr; ++dir) {
    bases.push_back(std::string(*dir) + "/icons");
  }
  return bases;
}

// Premultiplied ARGB in native byte order, as cairo draws it, from gdk-pixbuf's RGB(A) rows.
CairoSurface to_surface(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  // The loop below reads three or four 8-bit samples per pixel; any other layout gives a null
  // surface, which the caller treats as no picture.
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) return CairoSurface();
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return CairoSurface();
  // Cairo requires a flush before its pixels are touched directly, and `mark_dirty` afterwards so
  // that it drops anything it cached.
  cairo_surface_flush(surface.get());
  const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
  const int source_stride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  const int target_stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows may be padded, differently on each side, so each row starts at its own stride and not
    // where the previous one ended.
    const guchar* in = source + y * source_stride;
    auto* out = reinterpret_cast<uint32_t*>(target + y * target_stride);
    for (int x = 0; x < width; ++x, in += channels) {
      const uint32_t a = alpha ? in[3] : 255;
      // Adding 127 rounds to the nearest value: colour 201 at alpha 128 gives (25728 + 127) / 255
      // = 101, where plain division would give 100.
      const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[x] = a << 24 | premultiply(in[0]) << 16 | premultiply(in[1]) << 8 | premultiply(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Scalable pictures are rendered at 128 pixels, and raster ones larger than that are decoded
// straight to that size, so a huge picture never exists twice at full size (once decoded, once
// as a surface). Smaller raster pictures keep their own size. Null when the file is no picture.
CairoSurface load_picture(const std::string& file) {
  int width = 0;
  int height = 0;
  // Identifies the format and size without decoding the pixels, which is what lets the next step
  // pick a small decode for a huge file.
  if (gdk_pixbuf_get_file_info(file.c_str(), &width, &height) == nullptr) return CairoSurface();
  const bool scalable = file.ends_with(".svg") || file.ends_with(".svgz");
  const bool larger = width > kWanted || height > kWanted;
  // Scaling to a size keeps the proportions: 8000 × 4000 becomes 128 × 64.
  GdkPixbuf* loaded =
      scalable || larger ? gdk_pixbuf_new_from_file_at_size(file.c_str(), kWanted, kWanted, nullptr)
                         : gdk_pixbuf_new_from_file(file.c_str(), nullptr);
  // A file with a recognised header can still fail to decode, for example when it is cut short.
  if (loaded == nullptr) return CairoSurface();
  const GObjectHandle<GdkPixbuf> pixbuf(loaded);
  return to_surface(pixbuf.get());
}

// The bundle's icon file: CFBundleIconFile inside Contents/Resources, ".icns" added when the
// name has no extension.
std::string bundle_icon_file(const std::string& bundle) {
  // An empty result, here and below, sends `picture_for` on to the icon of the path's content
  // type.
  const auto info = discovery::read_bundle_info(bundle);
  if (!info.ok() || !info->icon_file) return {};
  const std::string& name = *info->icon_file;
  // A slash or ".." would lead out of Resources, so such a name counts as no icon.
  if (name.empty() || name.find('/') != std::string::npos || name == "..") return {};
  const auto resources = fs::path(bundle) / "Contents" / "Resources";
  // The name as written is tried first: "editor.png" is taken if it exists, and "editor" falls
  // through to "editor.icns".
  for (const auto& candidate : {resources / name, resources / (name + ".icns")}) {
    if (is_file(candidate)) return candidate.string();
  }
  return {};
}

}  // namespace

// The returned reference stays valid while other themes are added, because map entries don't move.
// A theme found nowhere is remembered as an empty list, and indexes are not read again later.
const std::vector<LinuxIconSource::ThemeFolder>& LinuxIconSource::theme_folders(
    const std::string& theme) {
  if (const auto found = themes_.find(theme); found != themes_.end()) return found->second;
  std::vector<ThemeFolder> folders;
  for (const auto& base : icon_bases()) {
    const std::string root = base + "/" + theme;
    const KeyFile index(g_key_file_new());
    g_key_file_set_list_separator(index.get(), ',');  // index.theme lists with commas
    if (!g_key_file_load_from_file(index.get(), (root + "/index.theme").c_str(), G_KEY_FILE_NONE,
                                   nullptr)) {
      continue;
    }
    const Strings directories(
        g_key_file_get_string_list(index.get(), "Icon Theme", "Directories", nullptr, nullptr));
    // The list is null when the index lacks the key, hence the check on `dir` itself.
    for (gchar** dir = directories.get(); dir != nullptr && *dir != nullptr; ++dir) {
      // A missing size reads as 0, which ranks the folder last unless it is scalable.
      const int size = g_key_file_get_integer(index.get(), *dir, "Size", nullptr);
      const GCharHandle type(g_key_file_get_string(index.get(), *dir, "Type", nullptr));
      const bool scalable = type && std::string_view(type.get()) == "Scalable";
      folders.push_back({root + "/" + *dir, size, scalable});
    }
  }
  // Exactly 128 or the smallest above it, then scalable, then the largest below.
  const auto rank = [](const ThemeFolder& folder) {
    // Pairs compare by group, then by size; the negated size puts larger folders first in the last
    // group. Sizes 48, 64, 128, 256 and a scalable folder sort as 128, 256, scalable, 64, 48.
    if (folder.scalable) return std::pair(1, 0);
    if (folder.size >= kWanted) return std::pair(0, folder.size);
    return std::pair(2, -folder.size);
  };
  std::stable_sort(folders.begin(), folders.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  return themes_.emplace(theme, std::move(folders)).first->second;
}

// Coloured icons before symbolic ones, the desktop's usual theme before the fallback theme.
std::string LinuxIconSource::find_themed(const std::vector<std::string>& names) {
  // The loop order is the priority: an earlier name in a poorly ranked folder beats a later name
  // in the best one, and any name in Adwaita beats all names in hicolor within the same pass.
  for (const bool symbolic : {false, true}) {
    for (const char* theme : {"Adwaita", "hicolor"}) {
      for (const auto& name : names) {
        if (name.ends_with("-symbolic") != symbolic) continue;
        for (const auto& folder : theme_folders(theme)) {
          for (const char* extension : {".png", ".svg"}) {
            const std::string file = folder.path + "/" + name + extension;
            if (is_file(file)) return file;
          }
        }
      }
    }
  }
  // Reached only when no theme folder holds any of the names; these files have no size to rank by.
  for (const auto& name : names) {
    for (const char* extension : {".png", ".svg", ".xpm"}) {
      const std::string file = "/usr/share/pixmaps/" + name + extension;
      if (is_file(file)) return file;
    }
  }
  return {};
}

discovery::CairoSurface LinuxIconSource::picture_for(const std::string& path) {
  std::string file;
  std::vector<std::string> names;
  if (path.ends_with(".desktop")) {
    const KeyFile entry(g_key_file_new());
    if (g_key_file_load_from_file(entry.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) {
      const GCharHandle icon(g_key_file_get_string(entry.get(), "Desktop Entry", "Icon", nullptr));
      // An absolute path is taken unchecked; if it can't be loaded, the generic icon at the end
      // replaces it.
      if (icon && icon.get()[0] == '/')
        file = icon.get();
      else if (icon && *icon.get() != '\0')
        names.push_back(icon.get());
    }
  } else if (path.ends_with(".app") || path.ends_with(".APP")) {
    file = bundle_icon_file(path);
  }

  // Also reached by a desktop entry without a usable `Icon` and a bundle without an icon file. An
  // entry whose theme name is not found does not come here, since `names` is filled.
  if (file.empty() && names.empty()) {
    const GObjectHandle<GFile> location(g_file_new_for_path(path.c_str()));
    const GObjectHandle<GFileInfo> info(
        g_file_query_info(location.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                          G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // The query fails for a path that does not exist, so the type for unknown data stands in.
    const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
    const GObjectHandle<GIcon> icon(
        g_content_type_get_icon(type != nullptr ? type : "application/octet-stream"));
    if (G_IS_THEMED_ICON(icon.get())) {
      for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon.get()));
           name != nullptr && *name != nullptr; ++name) {
        names.emplace_back(*name);
      }
    }
    // Last in the list, yet tried before any "-symbolic" name, because `find_themed` finishes the
    // coloured names first.
    names.emplace_back("text-x-generic");
  }
  if (file.empty()) file = find_themed(names);
  if (!file.empty()) {
    if (auto picture = load_picture(file)) return picture;
  }
  // An icon that names a missing file or one that is no picture gets the generic icon, as a
  // path the system knows nothing about does.
  const std::string generic = find_themed({"application-x-executable", "text-x-generic"});
  if (generic.empty()) return CairoSurface();
  return load_picture(generic);
}

}  // namespace quillmar::platform_linux
