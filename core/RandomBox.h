// Rings of random values drawn in advance, so per-frame code never calls the
// random source: read in order, and again from the start when they run out.
#pragma once
#include <type_traits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector.h"

template <class T>
class RandomBox {
 public:
  T presetMinRange{};
  T presetMaxRange = DefaultMax();
  int presetSize = 100;

  RandomBox() { UpdatePreset(); }
  RandomBox(const T& min, const T& max, int size) : presetMinRange(min), presetMaxRange(max), presetSize(size) {
    UpdatePreset();
  }

  // Redraws every value; the read position stays.
  RandomBox& UpdatePreset() {
    const size_t n = presetSize > 0 ? static_cast<size_t>(presetSize) : 0;
    if (_presets.size() != n) _presets.assign(n, T{});
    for (T& v : _presets) v = Draw();
    return *this;
  }
  // The next value of the ring; an empty ring gives zero instead of reading past its end.
  T random() {
    if (_presets.empty()) return T{};
    if (_presetReadIndex >= static_cast<int>(_presets.size())) _presetReadIndex = 0;
    T v = _presets[_presetReadIndex];
    ++_presetReadIndex;
    if (_presetReadIndex >= static_cast<int>(_presets.size())) _presetReadIndex = 0;
    return v;
  }
  const std::vector<T>& presets() const { return _presets; }
  int readIndex() const { return _presetReadIndex; }

  template <class F>
  static void Declare(F& f) {
    f.field("presetMinRange", &RandomBox::presetMinRange);
    f.field("presetMaxRange", &RandomBox::presetMaxRange);
    f.field("presetSize", &RandomBox::presetSize);
  }

 private:
  static T DefaultMax() {
    if constexpr (std::is_same_v<T, int>) return 100;
    else if constexpr (std::is_same_v<T, float>) return 1.0f;
    else return engine::Vector3(1, 1, 1);
  }
  T Draw() const {
    if constexpr (std::is_same_v<T, int>) {
      return engine::Random::Range(presetMinRange, presetMaxRange);  // upper bound excluded
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::Random::Range(presetMinRange, presetMaxRange);
    } else {
      float x = engine::Random::Range(presetMinRange.x, presetMaxRange.x);
      float y = engine::Random::Range(presetMinRange.y, presetMaxRange.y);
      float z = engine::Random::Range(presetMinRange.z, presetMaxRange.z);
      return engine::Vector3(x, y, z);
    }
  }
  std::vector<T> _presets;
  int _presetReadIndex = 0;
};

using floatRandomBox = RandomBox<float>;
using intRandomBox = RandomBox<int>;
using Vector3RandomBox = RandomBox<engine::Vector3>;
