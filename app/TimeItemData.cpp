/*
 * Keeps a saved counter topped up from elapsed time, and a daily quota renewed by date. Initialize
 * sets the defaults, Load then replaces them with the stored state, and UpdateAll applies both
 * refills. TimeToCount reports the completed periods and holds the countdown; a ticks value of -1
 * marks a charge that is not running.
 */
#include "app/TimeItemData.h"

#include <cstdio>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "app/intItemData.h"

int TimeItemData::TodayNumber() {
  engine::DateTime today = engine::DateTime::Now();
  // 10 May 2024 becomes 20240510, so different dates give different numbers.
  return today.Year() * 10000 + today.Month() * 100 + today.Day();
}

void TimeItemData::set_value(int newValue) {
  if (newValue == value_) return;
  // Taken from the requested value, before the bound is applied.
  different = newValue - value_;
  value_ = intItemData::Bounded(newValue, max);
  Save();
}

void TimeItemData::set_dayTry(int newValue) {
  if (dayMaxTry == -1) return;
  if (newValue < 0) newValue = 0;
  if (newValue == dayTry_) return;
  dayTry_ = newValue;
  Save();
}

const std::string& TimeItemData::viewTime() const {
  static std::string text;  // shared by every item; main thread only
  int64_t left = timeToCount.countTicks < 0 ? 0 : timeToCount.countTicks;
  int64_t seconds = left * timeToCount.unit / engine::TimeSpan::TicksPerSecond;
  char buf[48];
  int64_t hours = seconds / 3600;
  if (hours > 0)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
  text = buf;
  return text;
}

void TimeItemData::Initialize() {
  value_ = default_;
  different = 0;
  dayTry_ = dayMaxTry;
  day = dayMaxTry != -1 ? TodayNumber() : -1;
  timeToCount.Initialize(chargeTime);
  // Initialize has just started the clock; -1 stops it again, so the first UpdateCharge begins a
  // full period.
  timeToCount.ticks = -1;
}

void TimeItemData::Load() {
  PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
  // The current value serves as the fallback for a missing key, so Initialize has to run before
  // Load.
  value_ = PlayerPrefsTool::GetInt(key + ".value", value_);
  if (dayMaxTry != -1) {
    dayTry_ = PlayerPrefsTool::GetInt(key + ".dayTry", dayTry_);
    day = PlayerPrefsTool::GetInt(key + ".day", day);
  }
  timeToCount.ticks = PlayerPrefsTool::GetLong(key + ".ticks", timeToCount.ticks);
  timeToCount.countTicks = PlayerPrefsTool::GetLong(key + ".countTicks", timeToCount.countTicks);
}

void TimeItemData::Save() {
  PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
  PlayerPrefsTool::SetInt(key + ".value", value_);
  if (dayMaxTry != -1) {
    PlayerPrefsTool::SetInt(key + ".dayTry", dayTry_);
    PlayerPrefsTool::SetInt(key + ".day", day);
  }
  PlayerPrefsTool::SetLong(key + ".ticks", timeToCount.ticks);
  PlayerPrefsTool::SetLong(key + ".countTicks", timeToCount.countTicks);
  PlayerPrefsTool::Save();
}

// Whole dates, so the same day of another month still grants the new quota.
void TimeItemData::UpdateDayTry() {
  if (dayMaxTry == -1) return;
  int today = TodayNumber();
  if (today == day) return;
  dayTry_ = dayMaxTry;
  day = today;
  Save();
}

bool TimeItemData::UpdateCharge() {
  if (value_ >= maxCharge) {
    StopCharge();
    return false;
  }
  if (chargeTime <= 0) {  // no period to wait for
    value_ = maxCharge;
    Save();
    StopCharge();
    return false;
  }
  // Time spent idle earns nothing: the countdown restarts from now with a whole period.
  if (timeToCount.ticks == -1) {
    timeToCount.Reset();
    Save();
  }
  int64_t n = timeToCount.Update();
  // A negative count, from a clock set back, takes no units away. Nothing is saved here; the last
  // saved reading and time left still belong together, so a later Load counts the same elapsed
  // time from them.
  if (n <= 0) return true;
  // Summed in 64 bits, since a long absence can complete more periods than an int holds.
  int64_t sum = value_ + n;
  if (sum < maxCharge) {
    value_ = static_cast<int>(sum);
    Save();
    return true;
  }
  value_ = maxCharge;
  Save();
  StopCharge();
  return false;
}

bool TimeItemData::UpdateAll() {
  UpdateDayTry();
  return UpdateCharge();
}

void TimeItemData::StopCharge() {
  // Returning early avoids a write to the preferences on every update of a full counter.
  if (timeToCount.ticks == -1) return;
  timeToCount.ticks = -1;
  Save();
}
