/*
 * Measures how far rectangles overlap and moves rectangles and window states between plain values
 * and JSON members. The readers return no fault themselves: it stays with the StrictObject, so a
 * caller must check finish() before using the values.
 */
#include "window_layouts/window_geometry.h"

#include <algorithm>

namespace quillmar::window_layouts {

long long overlap(const Rect& a, const Rect& b) {
  const long long width = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long height = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  // Both signs are tested before multiplying, since two gaps would give a positive product. Spans
  // 0 to 100 and 90 to 140 share 10; with the second starting at 120 the result is -20, so the
  // area is 0.
  return width > 0 && height > 0 ? width * height : 0;
}

Rect read_rect(internal::StrictObject& object) {
  Rect rect;
  rect.x = static_cast<int>(object.integer("x", -kMaxCoordinate, kMaxCoordinate));
  rect.y = static_cast<int>(object.integer("y", -kMaxCoordinate, kMaxCoordinate));
  rect.width = static_cast<int>(object.integer("width", 1, kMaxExtent));
  rect.height = static_cast<int>(object.integer("height", 1, kMaxExtent));
  return rect;
}

WindowState read_state(internal::StrictObject& object) {
  WindowState state;
  state.maximized = object.boolean("maximized");
  state.fullscreen = object.boolean("fullscreen");
  state.minimized = object.boolean("minimized");
  state.above = object.boolean("above");
  return state;
}

void write_rect(OrderedJson& out, const Rect& rect) {
  out["x"] = rect.x;
  out["y"] = rect.y;
  out["width"] = rect.width;
  out["height"] = rect.height;
}

void write_state(OrderedJson& out, const WindowState& state) {
  out["maximized"] = state.maximized;
  out["fullscreen"] = state.fullscreen;
  out["minimized"] = state.minimized;
  out["above"] = state.above;
}

}  // namespace quillmar::window_layouts
