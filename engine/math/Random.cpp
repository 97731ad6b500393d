#include "engine/math/Random.h"

#include <mutex>

namespace engine {
namespace {
// xorshift128: small, fast and the same on every platform and library.
uint32_t Step(uint32_t (&s)[4]) {
  uint32_t t = s[3];
  uint32_t first = s[0];
  s[3] = s[2];
  s[2] = s[1];
  s[1] = first;
  t ^= t << 11;
  t ^= t >> 8;
  s[0] = t ^ first ^ (first >> 19);
  return s[0];
}

// Spreads the seed over the state with the usual multiplier sequence.
void Seed(uint32_t (&s)[4], uint32_t seed) {
  uint32_t v = seed;
  for (auto& x : s) {
    v = 1812433253u * (v ^ (v >> 30)) + 1u;
    x = v;
  }
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

int IntRange(uint32_t bits, int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(bits % span));
}

// 24 bits so that 1.0 is reachable exactly and every step is representable.
float Unit(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

uint32_t g_state[4] = {123456789u, 362436069u, 521288629u, 88675123u};
std::mutex g_mutex;
}  // namespace

void Random::InitState(uint32_t seed) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Seed(g_state, seed);
}

uint32_t Random::NextUInt() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Step(g_state);
}

float Random::value() { return Unit(NextUInt()); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) { return max <= min ? min : IntRange(NextUInt(), min, max); }

RandomSource::RandomSource(uint32_t seed) { Seed(s_, seed); }

uint32_t RandomSource::NextUInt() { return Step(s_); }

int RandomSource::Range(int min, int max) { return max <= min ? min : IntRange(NextUInt(), min, max); }

float RandomSource::Range(float min, float max) { return min + (max - min) * Unit(NextUInt()); }

}  // namespace engine
