/*
 * Converts between tick counts and calendar dates, and supplies the clock and local offset that
 * DateTime uses. Calendar parts are not stored: each getter divides the ticks into days and runs
 * CivilFromDays, and the constructor goes the other way through DaysFromCivil. A frozen time and a
 * replacement offset function sit in globals guarded by one mutex; when unset, the system clock
 * and time zone answer.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last, where it shifts no other month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // For 2024-03-01 this is 0: March is month 0 and the day is the first. With era 5 and yoe 24,
  // doe is 8766, which gives 19783 days from 1970 and 738945 from 0001-01-01.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysFrom1970 = era * 146097 + doe - 719468;
  return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// The inverse of DaysFromCivil. Day 0 gives z = 306, yoe 0, doy 306 and mp 10, which is January 1;
// the final step adds the year back for January and February, giving 0001-01-01.
void CivilFromDays(int64_t days0001, int& y, int& m, int& d) {
  int64_t z = days0001 - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kUnixEpochTicks = 719162LL * TimeSpan::TicksPerDay;

std::mutex g_clockMutex;
std::optional<int64_t> g_frozenUtc;
Clock::OffsetFunction g_offset;

TimeSpan SystemOffset(const DateTime& utc) {
  time_t secs = static_cast<time_t>((utc.ticks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
  struct tm local {};
  localtime_r(&secs, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving in force at that moment.
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

}  // namespace

// The parts are simply added up, so an hour of 25 runs into the next day. The month is not carried
// and should be 1 to 12.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind k)
    : ticks(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            millisecond * TimeSpan::TicksPerMillisecond),
      kind(k) {}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  return d;
}
int DateTime::DayOfYear() const {
  int y = Year();
  return static_cast<int>(ticks / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

// Counts in months from zero, then limits the day to the new month's length and keeps the time of
// day. 2024-01-31 plus one month: total 24289 gives year 2024, month 2, and day 31 becomes 29.
DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  int total = (y * 12 + (m - 1)) + months;
  int ny = total / 12, nm = total % 12 + 1;
  int nd = std::min(d, DaysInMonth(ny, nm));
  return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // The offset of a local time is that of the universal time it most likely stands for.
  DateTime guess(ticks, DateTimeKind::Utc);
  TimeSpan off = Clock::LocalOffset(guess);
  // The first offset was looked up as if the local ticks were universal; the second lookup uses
  // the corrected time, which matters near a daylight saving change.
  off = Clock::LocalOffset(DateTime(ticks - off.ticks, DateTimeKind::Utc));
  return DateTime(ticks - off.ticks, DateTimeKind::Utc);
}

// An Unspecified time is treated as universal here, but as local by ToUniversalTime.
DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  return DateTime(ticks + Clock::LocalOffset(*this).ticks, DateTimeKind::Local);
}

DateTime DateTime::UtcNow() { return Clock::UtcNow(); }
DateTime DateTime::Now() { return Clock::UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buf;
}

DateTime Clock::UtcNow() {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (g_frozenUtc) return DateTime(*g_frozenUtc, DateTimeKind::Utc);
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds divided by 100 are ticks.
  int64_t t = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime(kUnixEpochTicks + t, DateTimeKind::Utc);
}

TimeSpan Clock::LocalOffset(const DateTime& utc) {
  OffsetFunction fn;
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    fn = g_offset;
  }
  // Called on a copy after the lock is released, so the function may itself use Clock; the mutex
  // is not recursive.
  return fn ? fn(utc) : SystemOffset(utc);
}

void Clock::SetUtcNow(const DateTime& utc) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_frozenUtc = utc.ticks;
}

void Clock::Advance(TimeSpan span) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  // Does nothing while the system clock is in use.
  if (g_frozenUtc) *g_frozenUtc += span.ticks;
}

void Clock::SetLocalOffset(OffsetFunction fn) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_offset = std::move(fn);
}

void Clock::UseSystem() {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_frozenUtc.reset();
  g_offset = nullptr;
}

}  // namespace engine
