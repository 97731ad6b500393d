#include "engine/math/Random.h"

#include <mutex>

namespace engine {
namespace {
// xorshift128: small, fast and the same on every platform and library.
struct State {
  uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};
State g_state;
std::mutex g_mutex;

uint32_t Next() {
  uint32_t t = g_state.s[3];
  uint32_t s = g_state.s[0];
  g_state.s[3] = g_state.s[2];
  g_state.s[2] = g_state.s[1];
  g_state.s[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  g_state.s[0] = t ^ s ^ (s >> 19);
  return g_state.s[0];
}
}  // namespace

void Random::InitState(uint32_t seed) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Spread the seed over the state with the usual multiplier sequence.
  uint32_t v = seed;
  for (auto& s : g_state.s) {
    v = 1812433253u * (v ^ (v >> 30)) + 1u;
    s = v;
  }
  if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

uint32_t Random::NextUInt() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Next();
}

float Random::value() {
  // 24 bits so that 1.0 is reachable exactly and every step is representable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

}  // namespace engine
