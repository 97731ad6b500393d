// A colour range that condition gauges blend across.
#pragma once
#include "core/ColorTool.h"
#include "engine/math/Color.h"

class ColorMinMax {
 public:
  engine::Color min = engine::Color::black();
  engine::Color max = engine::Color::white();

  ColorMinMax() = default;
  ColorMinMax(const engine::Color& min_, const engine::Color& max_) : min(min_), max(max_) {}

  // Each channel linearly, t clamped to [0, 1]; goes through ColorTool so its
  // last-blend colour follows the gauge too.
  engine::Color Lerp(float t) const { return ColorTool::Lerp(min, max, t); }

  template <class F>
  static void Declare(F& f) {
    f.field("min", &ColorMinMax::min);
    f.field("max", &ColorMinMax::max);
  }
};
