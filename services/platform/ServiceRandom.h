// The stand-ins' own seeded random source, apart from the game's stream, so
// a service that draws (a token, a session id, an advert's fill) never
// changes what a seeded race does. Safe from any thread.
#pragma once
#include <cstdint>
#include <mutex>
#include <random>
#include <string>

class ServiceRandom {
 public:
  explicit ServiceRandom(uint64_t seed) : engine_(seed) {}

  uint64_t Next() {
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_();
  }
  // Uniform from 0 included to 1 excluded.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // `bits` random bits (a multiple of 4) as lower-case hexadecimal digits.
  std::string Hex(int bits) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    uint64_t pool = 0;
    for (int i = 0; i < bits / 4; ++i) {
      if (i % 16 == 0) pool = Next();
      text += digits[pool & 15];
      pool >>= 4;
    }
    return text;
  }

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};
