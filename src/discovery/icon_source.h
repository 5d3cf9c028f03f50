// IconSource: the platform's picture for a file, a folder, a bundle or a desktop entry, at its
// own size (the system's generic icon for a path it does not know). Implemented in
// platform/linux; tests hand in fakes. Called only by the icon cache, under its lock.
#pragma once

#include <cairo.h>

#include <string>

#include "support/unique_handle.h"

namespace quillmar::discovery {

using CairoSurface = UniqueHandle<cairo_surface_t, cairo_surface_destroy>;

class IconSource {
 public:
  virtual ~IconSource() = default;
  // An image surface, or null when the platform has no picture at all (the icon is then empty).
  virtual CairoSurface picture_for(const std::string& path) = 0;
};

}  // namespace quillmar::discovery
