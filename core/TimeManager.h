// Wall-clock date arithmetic (day and week starts, seconds between times) and
// the countdown texts of reward and advert labels.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

class TimeManager {
 public:
  static engine::DateTime GetCurrentRealTime() { return engine::DateTime::Now(); }
  static bool IsPassTheDay(const engine::DateTime& oldTime, const engine::DateTime& currentTime);
  static engine::DateTime ParseTimeStartDay(const engine::DateTime& time) { return time.Date(); }
  // The Monday of the week; a Sunday belongs to the week that ends with it.
  static engine::DateTime ParseTimeStartWeek(const engine::DateTime& time);
  static engine::DateTime GetLastDayOfMonth(const engine::DateTime& time);
  static engine::DateTime EndOfDay(const engine::DateTime& param);
  static int64_t TimeLeftPassTheDay(const engine::DateTime& currentTime);
  static int64_t CaculateTime(const engine::DateTime& oldTime, const engine::DateTime& newTime);
  static int64_t CaculateTime2(const engine::DateTime& oldTime, const engine::DateTime& newTime);
  // The whole milliseconds between the two times (signed).
  static int64_t CaculatePing(const engine::DateTime& oldTime, const engine::DateTime& newTime);
  static int GetWeekNumberOfMonth(const engine::DateTime& date);
  // 1 (Monday) to 7 (Sunday).
  static int GetDayOfWeek(const engine::DateTime& date);
  static bool IsSunday(const engine::DateTime& date) { return GetDayOfWeek(date) == 7; }

  static std::string ShowTime4(int64_t t);
  static std::string ShowTime5(int64_t t);
  static std::string ShowTime2(int64_t t) { return ShowTime5(t); }
  static std::string ShowTime3(int64_t t) { return ShowTime5(t); }
  static std::string ShowTime(int64_t t);
  static std::string ShowTime6(int64_t t);
  // Writes the label; a day or more leaves it unchanged.
  static void ShowTime(std::string& label, int64_t t);
  static std::string ShowMinutesTime(int64_t t);
  static std::string ToDateTimeString(int64_t seconds);
  // Once per frame: counts the remaining time down in unscaled time and
  // rewrites the text each second (each hour while more than a day remains).
  static void ShowTimeTextOptimal(float& remainingTime, float& timer, std::string& textShow);
  static void ShowTimeOfText(std::string&, int64_t) {}
};
