// An integer range: random draws, clamping and containment with both ends included.
#pragma once
#include <climits>

#include "engine/math/Random.h"

class intMinMax {
 public:
  int min = 0;
  int max = 0;

  intMinMax() = default;
  intMinMax(int min_, int max_) : min(min_), max(max_) {}

  // A draw over [min, max + 1); at the top of the integer range max + 1 would overflow.
  int random() const { return engine::Random::Range(min, max == INT_MAX ? max : max + 1); }
  int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
  bool Contains(int v) const { return min <= v && v <= max; }

  template <class F>
  static void Declare(F& f) {
    f.field("min", &intMinMax::min);
    f.field("max", &intMinMax::max);
  }
};
