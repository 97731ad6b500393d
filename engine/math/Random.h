// The seedable uniform random sources of the engine: the one stream of the
// run (Random, seeded by the run's seed or the clock) and generators of their
// own (RandomSource) for code that shuffles with a fresh generator.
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

// A generator of its own (xorshift128, like the run's stream).
class RandomSource {
 public:
  explicit RandomSource(uint32_t seed);
  // A new generator seeded from the run's stream: from the clock in a plain
  // run, the same sequence for one run seed.
  static RandomSource FromRun() { return RandomSource(Random::NextUInt()); }

  uint32_t NextUInt();
  // Uniform integer from min included to max excluded; min when the range is empty.
  int Range(int min, int max);
  // Uniform float from min to max, both ends included.
  float Range(float min, float max);

 private:
  uint32_t s_[4];
};

}  // namespace engine
