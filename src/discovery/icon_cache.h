// IconCache and `icon`: the 128 × 128 PNG data URL of a path's icon, rendered once and kept for
// 30 minutes, keyed by the path text and its modification time, at most 256 entries in
// least-recently-used order. One lock is held through the lookup and any rendering, so one icon
// is rendered at a time. Blocking workers only; one instance lives as long as the process.
#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>

#include "discovery/icon_source.h"
#include "support/result.h"

namespace quillmar::discovery {

inline constexpr int kIconSize = 128;
inline constexpr std::size_t kMaxCachedIcons = 256;
inline constexpr std::chrono::seconds kIconLifetime{1800};

// Draws `picture` fitted and centred into a transparent 128 × 128 square; the PNG data URL.
[[nodiscard]] Result<std::string> render_icon(cairo_surface_t* picture);

class IconCache {
 public:
  explicit IconCache(IconSource& source) : source_(source) {}

  [[nodiscard]] Result<std::string> icon(const std::string& path);

  // How many renderings this cache has made; lets callers observe hits.
  std::size_t renderings() const;
  std::size_t size() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    std::string path;
    std::optional<std::timespec> modified;
    Clock::time_point created;
    std::string image;
  };

  IconSource& source_;
  mutable std::mutex mutex_;
  bool broken_ = false;
  std::list<Entry> entries_;  // front: used longest ago
  std::size_t renderings_ = 0;
};

}  // namespace quillmar::discovery
