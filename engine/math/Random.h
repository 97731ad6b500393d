// The seedable uniform random source of the engine (one stream for the run).
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Uniform float from min to max, both ends included.
  static float Range(float min, float max);
  // Uniform integer from min included to max excluded; min when the range is empty.
  static int Range(int min, int max);
  // Uniform float from 0 to 1, both included.
  static float value();
  static uint32_t NextUInt();
};

}  // namespace engine
