// A phase that per-frame code advances with its own step and that wraps once
// per call at its period (breathing cycles, sways, colour pulses).
#pragma once

class TimeLoop {
 public:
  float elapsedTime = 0;
  float limitTime = 0;

  TimeLoop() = default;
  explicit TimeLoop(float limitTime_) : limitTime(limitTime_) {}

  void Reset() { elapsedTime = 0; }
  // The phase reaches the period itself before it wraps.
  float Update(float deltaTime) {
    elapsedTime += deltaTime;
    if (elapsedTime > limitTime) elapsedTime -= limitTime;
    return elapsedTime;
  }

  template <class F>
  static void Declare(F& f) {
    f.field("elapsedTime", &TimeLoop::elapsedTime);
    f.field("limitTime", &TimeLoop::limitTime);
  }
};
