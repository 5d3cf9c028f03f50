/*
 * Renders application icons as PNG data URLs and keeps recent ones in memory. A lookup matches on
 * path, modification time and age; a miss fetches the picture, draws it centred on a transparent
 * square and stores the result. The entries run from least to most recently used, and one mutex
 * guards them, held during rendering too, so calls wait for each other. An exception sets a flag
 * that makes later lookups fail at once.
 */
#include "discovery/icon_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "support/base64.h"

namespace quillmar::discovery {
namespace {

using CairoContext = UniqueHandle<cairo_t, cairo_destroy>;

std::optional<std::timespec> modification_time(const std::string& path) {
  struct stat metadata {};
  if (stat(path.c_str(), &metadata) != 0) return std::nullopt;
  return metadata.st_mtim;
}

// Two missing times count as equal, so an icon whose path cannot be examined is still served from
// the cache. One missing time counts as a change, so a file that appears or vanishes is rendered
// anew.
bool same_time(const std::optional<std::timespec>& a, const std::optional<std::timespec>& b) {
  if (!a || !b) return !a && !b;
  return a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec;
}

// Cairo hands over the PNG in pieces, so each call must append.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Result<std::string> render_icon(cairo_surface_t* picture) {
  CairoSurface bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize));
  if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) {
    return Error{"Cannot allocate icon image"};
  }
  if (cairo_image_surface_get_data(bitmap.get()) == nullptr) {
    return Error{"Cannot allocate icon pixels"};
  }
  // A new image surface is already fully transparent.
  CairoContext context(cairo_create(bitmap.get()));
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
    return Error{"Cannot draw application icon"};
  }
  // Without a usable picture the bitmap stays transparent and is still encoded, so the caller gets
  // a blank icon, not an error.
  if (picture != nullptr && cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    const double width = cairo_image_surface_get_width(picture);
    const double height = cairo_image_surface_get_height(picture);
    // The longer side fills the square: a picture twice as wide as high takes the full width and
    // half the height, with a quarter free above and below. The 1.0 avoids dividing by zero for an
    // empty picture.
    const double scale = kIconSize / std::max({width, height, 1.0});
    const double x = (kIconSize - width * scale) / 2;
    const double y = (kIconSize - height * scale) / 2;
    cairo_t* cr = context.get();
    cairo_save(cr);
    // The clip confines the paint to the picture's area; without it the repeated edge pixels would
    // fill the margins as well.
    cairo_rectangle(cr, x, y, width * scale, height * scale);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    // Edge pixels repeat rather than fade into the transparent outside while scaling.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_flush(bitmap.get());
  std::string png;
  if (cairo_surface_write_to_png_stream(bitmap.get(), append_png, &png) != CAIRO_STATUS_SUCCESS) {
    return Error{"Cannot encode application icon"};
  }
  return "data:image/png;base64," + base64::encode(png);
}

Result<std::string> IconCache::icon(const std::string& path) {
  // Read before the picture, so if the file changes during rendering, the stored time is the old
  // one and the next call renders again.
  const auto modified = modification_time(path);
  std::lock_guard lock(mutex_);
  if (broken_) return Error{"Icon cache unavailable"};
  try {
    const auto now = Clock::now();
    const auto fresh = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return entry.path == path && same_time(entry.modified, modified) &&
             now - entry.created < kIconLifetime;
    });
    if (fresh != entries_.end()) {
      entries_.splice(entries_.end(), entries_, fresh);  // now the most recently used
      return entries_.back().image;
    }

    const CairoSurface picture = source_.picture_for(path);
    auto image = render_icon(picture.get());
    ++renderings_;
    // A failed rendering is counted but not cached, so the next call tries again.
    if (!image.ok()) return image;
    // Dropping the outdated entry for this path first keeps its replacement from pushing out
    // another icon when the cache is full.
    entries_.remove_if([&](const Entry& entry) { return entry.path == path; });
    if (entries_.size() >= kMaxCachedIcons) entries_.pop_front();
    entries_.push_back(Entry{path, modified, Clock::now(), *image});
    return image;
  } catch (...) {
    broken_ = true;  // the queue may be half-changed
    return Error{"Icon cache unavailable"};
  }
}

std::size_t IconCache::renderings() const {
  std::lock_guard lock(mutex_);
  return renderings_;
}

std::size_t IconCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace quillmar::discovery
