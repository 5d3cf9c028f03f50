// The shapes both the saved layout and the window system's replies are made of: a rectangle in
// root-window coordinates and the states a window manager keeps for a window. Plain values.
#pragma once

#include <cstdint>

#include "support/json.h"
#include "window_layouts/internal/strict_object.h"

namespace quillmar::window_layouts {

// Coordinates and sizes within X11's 16-bit range.
inline constexpr std::int64_t kMaxCoordinate = 32767;
inline constexpr std::int64_t kMaxExtent = 65535;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;

  bool operator==(const Rect&) const = default;
  long long area() const { return static_cast<long long>(width) * height; }
};

struct WindowState {
  bool maximized = false;
  bool fullscreen = false;
  bool minimized = false;
  bool above = false;

  bool operator==(const WindowState&) const = default;
};

// The area two rectangles share (0 when they do not meet).
long long overlap(const Rect& a, const Rect& b);

// Reads x, y, width and height from `object` (members of the object itself).
Rect read_rect(internal::StrictObject& object);
WindowState read_state(internal::StrictObject& object);
// Writes them as members of `out`, in that order.
void write_rect(OrderedJson& out, const Rect& rect);
void write_state(OrderedJson& out, const WindowState& state);

}  // namespace quillmar::window_layouts
