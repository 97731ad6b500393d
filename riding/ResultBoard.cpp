/*
 * Turns the finish line hits of a forward probe into counted laps, and keeps the times and display
 * texts that go with them. Reset comes first, then Start, which fixes the zero of the race clock;
 * a later Reset clears that zero again. CheckFinish drops repeated hits, settles the passes owed
 * in wrongLap and, for a pass that counts, works out the moment of crossing, updates the time
 * fields and fires onFinish. In the time classes set_time keeps the number, its text and the
 * record flag in step.
 */
#include "riding/ResultBoard.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/CTime.h"
#include "core/StringBuilderTool.h"
#include "engine/scene/Transform.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"

namespace {

// Appends v with at least two digits ("00" format).
void Append2(StringBuilderTool::Builder& b, long long v) {
  if (v >= 0 && v < 10) b.Append('0');
  b.Append(v);
}

void Append3(StringBuilderTool::Builder& b, long long v) {
  if (v >= 0 && v < 100) b.Append('0');
  if (v >= 0 && v < 10) b.Append('0');
  b.Append(v);
}

// [hh:]mm:ss. of whole milliseconds, and the rest of the text by `fraction`.
void AppendClock(StringBuilderTool::Builder& b, long long ms, bool hundredths) {
  long long hours = ms / 3600000, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60, rest = ms % 1000;
  if (hours > 0) {
    Append2(b, hours);
    b.Append(':');
  }
  Append2(b, minutes);
  b.Append(':');
  Append2(b, seconds);
  b.Append('.');
  if (hundredths)
    Append2(b, rest / 10);
  else
    Append3(b, rest);
}

// Widened to double before scaling, so the product keeps the float's digits. Rounding may carry
// upward: 59.9996 s becomes 60000 ms.
long long RoundedMilliseconds(float time) { return std::llround(static_cast<double>(time) * 1000.0); }

// The clock that lap times count: game time since the scene was loaded.
float GameTime() {
  CTime* clock = CTime::instance();
  return clock ? clock->realtimeSinceStartup : 0;
}

}  // namespace

// ------------------------------------------------------------ LapTime

void ResultBoard::LapTime::set_time(float t) {
  _time = t;
  sTime = FormatTime(t);
  record = true;
}

// Marks this time as recorded whatever the flag of the source says.
ResultBoard::LapTime& ResultBoard::LapTime::Copy(const LapTime& other) {
  _time = other._time;
  sTime = other.sTime;
  record = true;
  return *this;
}

void ResultBoard::LapTime::Reset() {
  _time = 0;
  sTime = "00:00.000";
  record = false;
}

std::string ResultBoard::LapTime::FormatTime(float time) {
  // A builder of its own: callers may be putting a text together in the shared one.
  static StringBuilderTool::Builder builder;
  builder.Clear();
  double t = time;
  // Minutes, seconds and milliseconds are each cut, not rounded: 59.9996 gives "00:59.999" here,
  // but "01:00.000" from ToString.
  long long minutes = static_cast<long long>(t / 60);
  long long seconds = static_cast<long long>(std::fmod(t, 60.0));
  long long ms = static_cast<long long>((t - 60.0 * minutes - seconds) * 1000.0);
  Append2(builder, minutes);
  builder.Append(':');
  Append2(builder, seconds);
  builder.Append('.');
  Append3(builder, ms);
  return builder.str();
}

std::string ResultBoard::LapTime::ToString(float time) {
  StringBuilderTool::Builder& b = StringBuilderTool::empty();
  AppendClock(b, RoundedMilliseconds(time), false);
  return b.str();
}

std::string ResultBoard::LapTime::ToHHMMSSmmString(float time) {
  StringBuilderTool::Builder& b = StringBuilderTool::empty();
  AppendClock(b, RoundedMilliseconds(time), true);
  return b.str();
}

// ------------------------------------------------------------ LapDiffTime

void ResultBoard::LapDiffTime::set_time(float t) {
  _time = t;
  StringBuilderTool::Builder& b = StringBuilderTool::empty();
  b.Append(t >= 0 ? '+' : '-');
  long long ms = RoundedMilliseconds(std::fabs(t));
  long long hours = ms / 3600000, minutes = ms / 60000 % 60;
  if (hours > 0) {
    Append2(b, hours);
    b.Append(':');
  }
  // Minutes show once there are hours, even when they are zero: 3600.25 reads "+01:00:00.250",
  // while 2.5 reads just "+02.500".
  if (hours > 0 || minutes > 0) {
    Append2(b, minutes);
    b.Append(':');
  }
  Append2(b, ms / 1000 % 60);
  b.Append('.');
  Append3(b, ms % 1000);
  sTime = b.str();
  record = true;
}

ResultBoard::LapDiffTime& ResultBoard::LapDiffTime::Copy(const LapDiffTime& other) {
  _time = other._time;
  sTime = other.sTime;
  record = true;
  return *this;
}

void ResultBoard::LapDiffTime::Reset() {
  _time = 0;
  sTime = "00.000";
  record = false;
}

std::string ResultBoard::LapDiffTime::ToString() const {
  char number[32];
  auto result = std::to_chars(number, number + sizeof number, _time);
  return std::string(number, result.ptr) + "\n" + sTime;
}

// ------------------------------------------------------------ the board

void ResultBoard::Reset() {
  start = false;
  lap = 1;
  wrongLap = 1;
  beginLapTime.Reset();
  nowLapTime.Reset();
  nowToBestLapDiffTime.Reset();
  totalLapTime.Reset();
  bestLapTime.Reset();
  lastLapTime.Reset();
  lapTimes.clear();
  // Room for a race's passes, so a pass made in the race adds no storage.
  lapTimes.reserve(16);
  _checkBeginTime = 0;
  // A course is either zero or twice a unit vector, so an x of 10 matches neither and the first
  // hit after a reset gets past the repeat filter.
  _checkCourse.x = 10;
}

void ResultBoard::Start() {
  start = true;
  beginLapTime.set_time(GameTime());
}

const ResultBoard::LapTime& ResultBoard::CalculateNowLapTime() { return CalculateNowLapTime(GameTime()); }

const ResultBoard::LapTime& ResultBoard::CalculateNowLapTime(float realtimeSinceStartup) {
  // Before Start there is no zero to count from, so the stored time is returned unchanged.
  if (start) nowLapTime.set_time(realtimeSinceStartup - beginLapTime.time());
  return nowLapTime;
}

void ResultBoard::CheckFinish(const engine::RaycastHit& raycastHit, float checkDistance, float checkDeltaTime,
                              const engine::Vector3& probeDirection) {
  float now = GameTime();
  // The line's forward points the racing way: a pass along it is a forward
  // pass, whichever face of the line the probe met.
  engine::Vector3 forward = raycastHit.transform ? raycastHit.transform->forward() : engine::Vector3::forward();
  engine::Vector3 course = engine::Vector3::Dot(forward, probeDirection) > 0 ? engine::Vector3::zero() : forward * 2;
  // An ignored hit does not restart the window. After an accepted hit at 60 s, one at 63 s is
  // dropped and one at 66 s is judged afresh. A hit the other way has another course and gets
  // through at once.
  if ((course - _checkCourse).sqrMagnitude() < 1e-10f && now - _checkBeginTime <= RETRY_CHECK_TIME) return;
  _checkCourse = course;
  _checkBeginTime = now;
  if (course.sqrMagnitude() > 0) {
    ++wrongLap;
    return;
  }
  // A forward pass first pays off what is owed. Reset sets the debt to 1, which the pass from the
  // grid clears.
  if (wrongLap >= 1) {
    --wrongLap;
    return;
  }
  // Part of the step still lay ahead when the probe met the line, and that part is taken off. With
  // distance 1 of 4 and a step of 0.02 s, the crossing was 0.015 s before now.
  float share = checkDistance > 0 ? raycastHit.distance / checkDistance : 1;
  float t = now - (1 - share) * checkDeltaTime - beginLapTime.time();
  // The best lap is the shortest single lap: the time since the last counted pass.
  float single = t - (lastLapTime.record ? lastLapTime.time() : 0);
  nowLapTime.set_time(t);
  totalLapTime.set_time(t);
  bool recordedBefore = bestLapTime.record;
  bool newBest = false;
  if (recordedBefore) {
    // Compared before the best is replaced; afterwards a new best would differ from itself by
    // zero.
    nowToBestLapDiffTime.set_time(single - bestLapTime.time());
    if (bestLapTime.time() > single) {
      bestLapTime.set_time(single);
      newBest = true;
    }
  } else {
    bestLapTime.set_time(single);
  }
  lapTimes.push_back(nowLapTime);
  // Listeners run before lastLapTime and lap move on, so they see the number of the lap just
  // completed, with its time already in lapTimes. The first lap reports newBest as false, since it
  // had nothing to beat.
  onFinish.Invoke(motorbike.get(), newBest, recordedBefore);
  lastLapTime.Copy(nowLapTime);
  ++lap;
}

void ResultBoard::CheckStopBooster(const engine::RaycastHit&, float, float) {
  MotorbikeController* bike = motorbike.get();
  if (!bike) return;
  bike->speed.isBooster = false;
  // The manager's flag belongs to the player, so another rider's bike leaves it alone.
  if (bike->isUser)
    if (InGameManager* manager = InGameManager::instance()) manager->isBoosterManager = false;
}
