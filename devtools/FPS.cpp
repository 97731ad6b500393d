/*
 * Runs the loop that turns counts of drawn frames into a rate and an average, then tells the
 * listeners.
 */
#include "devtools/FPS.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/FrameCount.h"

REGISTER_COMPONENT(FPS);

FPS* FPS::instance() { return InstanceOf(instance_, nullptr, true); }

void FPS::Start() {
  StopAllCoroutines();
  StartCoroutine(Sampling());
}

int FPS::RoundRate(double rate) {
  // rint rounds in the default mode, to nearest with ties to even.
  double r = std::rint(rate);
  // Negated so that NaN, which fails both comparisons, gives 0 too.
  if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
  return static_cast<int>(r);
}

engine::Routine FPS::Sampling() {
  for (;;) {
    int64_t frames = engine::FrameCount::rendered();
    double since = engine::Time::unscaledTimeAsDouble();
    co_await engine::Seconds(frequency);
    // The wait may last longer than frequency, so the measured time is the divisor: 30 frames in
    // 0.5 seconds give 60.
    double elapsed = engine::Time::unscaledTimeAsDouble() - since;
    value = elapsed > 0 ? RoundRate(static_cast<double>(engine::FrameCount::rendered() - frames) / elapsed) : 0;
    averageValue = averageBuffer.Put(value);
    if (!onChanged.empty()) onChanged.Invoke();
  }
}
