// A countdown of whole periods over the wall clock, kept in whole seconds of
// universal time so that a daylight-saving change neither adds nor removes time.
#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"

class TimeToCount {
 public:
  int64_t unit = engine::TimeSpan::TicksPerSecond;
  int64_t ticks = 0;       // clock reading at the last check, in units
  int64_t countTicks = 0;  // units left until the next completed period
  int64_t checkTicks = 0;  // length of one period in units

  explicit TimeToCount(int64_t period = 0) { Initialize(period); }
  void Initialize(int64_t period);
  void Reset();
  // Periods completed since the last check; negative when the clock went back
  // by more than the time left.
  int64_t Update();
  // The time left as a date-time value (a time of day for periods under a day).
  engine::DateTime time() const { return engine::DateTime(countTicks * unit); }
  int64_t NowInUnits() const;
};
