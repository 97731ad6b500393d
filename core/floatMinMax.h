// A float range: random draws, clamping and containment with both ends included.
#pragma once
#include "engine/math/Random.h"

class floatMinMax {
 public:
  float min = 0;
  float max = 0;

  floatMinMax() = default;
  floatMinMax(float min_, float max_) : min(min_), max(max_) {}

  float random() const { return engine::Random::Range(min, max); }
  // The test against `min` comes first, so an upside-down range gives `min` below it.
  float Clamp(float v) const { return v < min ? min : (v > max ? max : v); }
  bool Contains(float v) const { return min <= v && v <= max; }

  template <class F>
  static void Declare(F& f) {
    f.field("min", &floatMinMax::min);
    f.field("max", &floatMinMax::max);
  }
};
