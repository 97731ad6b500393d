/*
 * Works out day, week and month borders from a date, measures the seconds between two times, and
 * turns second counts into texts. The time differences go through one whole-second helper, except
 * the ping, which is taken from the ticks. The text methods choose their form by comparing the
 * count with 60, 3600 and 86400, then split it by division and remainder. The per-frame countdown
 * keeps its state in the caller's variables and formats through ShowTime.
 */
#include "core/TimeManager.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {
// Pads 0 to 9 to two digits; longer and negative numbers keep their plain form.
std::string Pad(int64_t v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }
std::string N(int64_t v) { return std::to_string(v); }
const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Adds up the span's parts, dropping the fraction: 1.9 seconds count as 1.
int64_t WholeSeconds(const TimeSpan& d) {
  return static_cast<int64_t>(d.Days()) * 86400 + d.Hours() * 3600 + d.Minutes() * 60 + d.Seconds();
}
}  // namespace

bool TimeManager::IsPassTheDay(const DateTime& oldTime, const DateTime& currentTime) {
  // Compares dates without the time, so 23:59 to 00:01 passes a day although only two minutes went
  // by.
  return currentTime.Date() > oldTime.Date();
}

DateTime TimeManager::ParseTimeStartWeek(const DateTime& time) {
  int day = static_cast<int>(time.dayOfWeek());
  engine::Debug::Log(std::string("time.DayOfWeek ") + kDayNames[day]);
  // Sunday is day 0 of the platform's week but ends the game's week.
  int back = day == 0 ? 6 : day - 1;
  // Wednesday is day 3 and goes back 2 days; a Sunday goes back 6.
  return time.Date().AddDays(-back);
}

DateTime TimeManager::GetLastDayOfMonth(const DateTime& time) {
  // Midnight at the start of the month's last day, not its end; the kind of the input is kept.
  return DateTime(time.Year(), time.Month(), DateTime::DaysInMonth(time.Year(), time.Month()), 0, 0, 0, 0, time.kind);
}

// Goes through the next midnight, giving 23:59:59.999 of the same day.
DateTime TimeManager::EndOfDay(const DateTime& param) { return param.Date().AddDays(1).AddMilliseconds(-1); }

int64_t TimeManager::TimeLeftPassTheDay(const DateTime& currentTime) {
  // Exactly at midnight this gives a full 86400, not 0.
  return CaculateTime(currentTime, currentTime.Date().AddDays(1));
}

int64_t TimeManager::CaculateTime2(const DateTime& oldTime, const DateTime& newTime) {
  return WholeSeconds(newTime - oldTime);
}

int64_t TimeManager::CaculateTime(const DateTime& oldTime, const DateTime& newTime) {
  int64_t s = CaculateTime2(oldTime, newTime);
  // Drops the sign, so the order of the two times does not matter here, unlike in CaculateTime2.
  return s < 0 ? -s : s;
}

int64_t TimeManager::CaculatePing(const DateTime& oldTime, const DateTime& newTime) {
  return (newTime - oldTime).ticks / TimeSpan::TicksPerMillisecond;
}

int TimeManager::GetDayOfWeek(const DateTime& date) {
  int d = static_cast<int>(date.dayOfWeek());
  return d == 0 ? 7 : d;
}

int TimeManager::GetWeekNumberOfMonth(const DateTime& date) {
  DateTime day = date.Date();
  auto firstMonday = [](int year, int month) {
    DateTime first(year, month, 1);
    int dow = static_cast<int>(first.dayOfWeek());
    // Days from the 1st to the first Monday: a Friday (5) gives 3, so the 4th; a Monday gives 0; a
    // Sunday (0) gives 1. The remainder keeps a Monday from skipping a week.
    return first.AddDays((8 - dow) % 7);
  };
  DateTime monday = firstMonday(day.Year(), day.Month());
  // Days before the first Monday continue the previous month's count. 2 March 2024 is 26 days
  // after 5 February, so 26 / 7 + 1 = week 4.
  if (day < monday) {
    DateTime prev = DateTime(day.Year(), day.Month(), 1).AddMonths(-1);
    monday = firstMonday(prev.Year(), prev.Month());
  }
  return static_cast<int>((day - monday).TotalDays()) / 7 + 1;
}

std::string TimeManager::ShowTime4(int64_t t) {
  // Only the largest unit is shown, rounded down: 3599 gives 59m.
  if (t < 60) return N(t) + "s";
  if (t < 3600) return N(t / 60) + "m";
  if (t < 86400) return N(t / 3600) + "h";
  return N(t / 86400) + "d";
}

std::string TimeManager::ShowTime5(int64_t t) {
  if (t < 60) return "00:" + Pad(t);
  if (t < 3600) return Pad(t / 60) + ":" + Pad(t % 60);
  if (t < 86400) {
    int64_t h = t / 3600, minutes = (t - 3600 * h) / 60;
    return minutes == 0 ? N(h) + "h:00" : N(h) + "h:" + Pad(minutes);
  }
  return N(t / 86400) + "d";
}

std::string TimeManager::ShowTime(int64_t t) {
  if (t < 60) return "00:00:" + Pad(t);
  if (t < 3600) return "00:" + Pad(t / 60) + ":" + Pad(t % 60);
  if (t < 86400) {
    int64_t h = t / 3600, minutes = (t - 3600 * h) / 60, seconds = t - 3600 * h - 60 * minutes;
    return N(h) + ":" + Pad(minutes) + ":" + Pad(seconds);
  }
  // From a day on, minutes and seconds are dropped: 90000 leaves 3600 after the day, so "1 Day 1
  // Hour".
  return N(t / 86400) + " Day " + N((t % 86400) / 3600) + " Hour";
}

std::string TimeManager::ShowTime6(int64_t t) {
  if (t < 86400) return ShowTime(t);
  int64_t rest = t % 86400, hours = rest / 3600;
  // 90061 leaves 3661 after the day: 1 hour, then 61 / 60 = 1 minute.
  return N(t / 86400) + "d " + N(hours) + "h " + N((rest - 3600 * hours) / 60) + "m";
}

void TimeManager::ShowTime(std::string& label, int64_t t) {
  if (t < 60) {
    label = N(t);
  } else if (t < 3600) {
    label = N(t / 60) + ":" + Pad(t % 60);
  } else if (t < 86400) {
    int64_t h = t / 3600, minutes = (t - 3600 * h) / 60, seconds = t - 3600 * h - 60 * minutes;
    label = N(h) + ":" + Pad(minutes) + ":" + Pad(seconds);
  }
}

std::string TimeManager::ShowMinutesTime(int64_t t) {
  // Whole minutes and the seconds left; a minute or more no longer shows as 00:00.
  if (t < 60) return "00:" + Pad(t);
  // Minutes do not roll over into hours: 3725 gives 62:05.
  return Pad(t / 60) + ":" + Pad(t % 60);
}

std::string TimeManager::ToDateTimeString(int64_t seconds) {
  if (seconds < 60) return N(seconds) + " s";
  if (seconds < 3600) return N(seconds / 60) + "m:" + Pad(seconds % 60) + "s";
  // Hours do not roll over into days: 90061 gives 25h:01m:01s.
  int64_t h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
  return N(h) + "h:" + Pad(m) + "m:" + Pad(s) + "s";
}

void TimeManager::ShowTimeTextOptimal(float& remainingTime, float& timer, std::string& textShow) {
  float dt = engine::Time::unscaledDeltaTime();
  remainingTime -= dt;
  timer += dt;
  // The text shows whole hours above a day, so an hourly rewrite is enough there.
  float interval = remainingTime > 86400 ? 3600.0f : 1.0f;
  if (timer >= interval) {
    textShow = ShowTime(static_cast<int64_t>(remainingTime));
    // Restarts from 0 without carrying the overshoot; the text stays right because it is made from
    // remainingTime, not from the number of refreshes.
    timer = 0;
  }
}
