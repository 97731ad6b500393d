// A rectangle by its lower-left corner, width and height (pixels or fractions).
#pragma once
#include "engine/scene/Content.h"
#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The low edges are inside and the high edges are not, so a point on the border of two adjoining
  // rectangles belongs to one of them. With x = 0 and width = 10, 0 is inside and 10 is not.
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// Authored as [x, y, width, height].
template <>
struct Codec<Rect> {
  static void Read(const Json& j, Rect& r, LoadContext& ctx) {
    float f[4];
    // r is assigned only when ReadFloats reports success; otherwise it keeps the value it had.
    if (ctx.ReadFloats(j, f, 4, 4)) r = {f[0], f[1], f[2], f[3]};
  }
  static void Write(const Rect& r, Json& j, SaveContext&) { j = {r.x, r.y, r.width, r.height}; }
};

}  // namespace engine
