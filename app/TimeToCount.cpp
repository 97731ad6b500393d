/*
 * Turns the time between two checks into completed periods and carries the remainder over in
 * countTicks.
 */
#include "app/TimeToCount.h"

void TimeToCount::Initialize(int64_t period) {
  countTicks = checkTicks = period;
  ticks = NowInUnits();
}

void TimeToCount::Reset() {
  ticks = NowInUnits();
  countTicks = checkTicks;
}

int64_t TimeToCount::NowInUnits() const { return engine::DateTime::UtcNow().ticks / unit; }

int64_t TimeToCount::Update() {
  int64_t now = NowInUnits();
  int64_t elapsed = now - ticks;
  ticks = now;
  if (checkTicks <= 0) return 0;  // no period: the owner decides what that means
  // With a period of 300, 100 left and 1000 elapsed, n is 3 and r is 100; the countdown reaches 0,
  // so 4 are returned.
  int64_t n = elapsed / checkTicks;
  int64_t r = elapsed - n * checkTicks;
  countTicks -= r;
  if (countTicks <= 0) {
    countTicks += checkTicks;
    return n + 1;
  }
  if (countTicks <= checkTicks) return n;
  countTicks -= checkTicks;
  return n - 1;
}
