// A timer that per-frame code advances with its own step and that reports
// each elapsed interval once, carrying the remainder over.
#pragma once

class TimeCount {
 public:
  float elapsedTime = 0;
  float checkTime = 0;

  TimeCount() = default;
  // With `firstCall` the first Update reports at once.
  TimeCount(float checkTime_, bool firstCall) : elapsedTime(firstCall ? checkTime_ : 0), checkTime(checkTime_) {}

  void Reset(bool firstCall) { elapsedTime = firstCall ? checkTime : 0; }
  // At most one interval per call; a long step leaves its backlog for the next calls.
  bool Update(float deltaTime) {
    elapsedTime += deltaTime;
    if (elapsedTime >= checkTime) {
      elapsedTime -= checkTime;
      return true;
    }
    return false;
  }

  template <class F>
  static void Declare(F& f) {
    f.field("elapsedTime", &TimeCount::elapsedTime);
    f.field("checkTime", &TimeCount::checkTime);
  }
};
