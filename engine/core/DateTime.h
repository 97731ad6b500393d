// Calendar date and time with 100-nanosecond ticks, spans between them, and the
// wall clock that the game reads (tests set it).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A signed length of time held as one tick count; the constructors and factories convert into it
// and the getters out of it.
struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 10000000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  int64_t ticks = 0;
  constexpr TimeSpan() = default;
  // Explicit, so that a bare integer is not silently taken for a number of ticks.
  constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  // The fourth argument shifts the meaning of the first: TimeSpan(1, 30, 0) is 90 minutes, while
  // TimeSpan(1, 30, 0, 0) is one day and 30 hours, 54 hours in all.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  // The cast drops any fraction of a tick, rounding towards zero; 1.5 seconds gives 15000000
  // ticks. The factories below do the same with their own units.
  static TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * TicksPerSecond)); }
  static TimeSpan FromMilliseconds(double ms) { return TimeSpan(static_cast<int64_t>(ms * TicksPerMillisecond)); }
  static TimeSpan FromMinutes(double m) { return TimeSpan(static_cast<int64_t>(m * TicksPerMinute)); }
  static TimeSpan FromHours(double h) { return TimeSpan(static_cast<int64_t>(h * TicksPerHour)); }
  static TimeSpan FromDays(double d) { return TimeSpan(static_cast<int64_t>(d * TicksPerDay)); }

  // Whole components, as a clock shows them (negative spans give negative parts).
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  // The remainder after whole days: a span of 26 hours has Days 1 and Hours 2. For minus 90
  // minutes, Hours is -1 and Minutes is -30.
  int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
  // The Total getters express the entire span in one unit with its fraction, so 90 minutes is 1.5
  // in TotalHours but 1 in Hours.
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

  TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
  TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
  TimeSpan operator-() const { return TimeSpan(-ticks); }
  // Compares the ticks, the only data member, and also brings in equality.
  auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };
// The numbering from Sunday as 0 matters, because dayOfWeek casts a remainder of 7 straight to
// this type.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time as ticks, with a note of which clock they were read from. Arithmetic carries the
// kind along unchanged; only ToUniversalTime and ToLocalTime shift the ticks to suit a different
// kind.
struct DateTime {
  int64_t ticks = 0;  // 100 ns since 0001-01-01 00:00:00
  DateTimeKind kind = DateTimeKind::Unspecified;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t t, DateTimeKind k = DateTimeKind::Unspecified) : ticks(t), kind(k) {}
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind k = DateTimeKind::Unspecified);

  static DateTime Now();     // local wall-clock time
  static DateTime UtcNow();  // universal time
  static DateTime Today();   // local date at midnight
  // Tick 0, which reads as 0001-01-01 00:00:00 with an Unspecified kind.
  static constexpr DateTime MinValue() { return DateTime(0); }
  static bool IsLeapYear(int year);
  // Gives 0 for a month outside 1 to 12.
  static int DaysInMonth(int year, int month);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
  // Day 0, 0001-01-01, is a Monday in this calendar, hence the 1 added: (0 + 1) % 7 is 1, Monday.
  DayOfWeek dayOfWeek() const { return static_cast<DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  // Taking away the remainder of the day leaves midnight of the same date, in the same kind.
  DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan s) const { return DateTime(ticks + s.ticks, kind); }
  DateTime AddTicks(int64_t t) const { return DateTime(ticks + t, kind); }
  // Fractions count, down to one tick: AddDays(0.5) moves the time by 12 hours. These add fixed
  // lengths, unlike AddMonths and AddYears, which follow the calendar.
  DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
  DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
  DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
  DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
  DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
  DateTime AddMonths(int months) const;
  // Shares the day limit of AddMonths, so 2024-02-29 plus one year is 2025-02-28.
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // Subtracts ticks without looking at the kinds, so a local and a universal time must first be
  // brought to the same kind, or the offset ends up in the span.
  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks - o.ticks); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  // Equality and ordering ignore the kind: 12:00 local equals 12:00 universal on the same date,
  // whatever the offset.
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;
};

// The wall clock behind DateTime::Now and UtcNow. The system clock by default;
// tests freeze it, move it and give it their own local offset (for daylight saving).
class Clock {
 public:
  using OffsetFunction = std::function<TimeSpan(const DateTime& utc)>;
  static DateTime UtcNow();
  static TimeSpan LocalOffset(const DateTime& utc);
  // Only the ticks are kept, so the argument should already be universal; it is not converted.
  static void SetUtcNow(const DateTime& utc);  // freezes the clock at this time
  static void Advance(TimeSpan span);          // moves a frozen clock
  // An empty function brings back the system's offset and leaves a frozen time as it is.
  static void SetLocalOffset(OffsetFunction fn);
  static void UseSystem();                     // back to the system clock and time zone
};

}  // namespace engine
