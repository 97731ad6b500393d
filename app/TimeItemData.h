// A saved, bounded counter that refills one unit per charge period of wall-clock
// time up to a ceiling, optionally with a quota of tries per calendar day
// (play helmets, world-record tries, advert cool-downs).
#pragma once
#include <string>

#include "app/TimeToCount.h"

class TimeItemData {
 public:
  std::string key;
  int default_ = 0;
  int max = -1;         // upper bound of the setter; -1: none
  int dayMaxTry = -1;   // tries per calendar day; -1: no daily quota
  int chargeTime = 0;   // seconds per charge; 0 fills at once
  int maxCharge = 0;    // refilling stops here
  int different = 0;
  std::string overMessage;
  // Local date (year * 10000 + month * 100 + day) of the last daily refill; -1: none.
  int day = -1;
  TimeToCount timeToCount;

  int value() const { return value_; }
  void set_value(int newValue);
  int dayTry() const { return dayTry_; }
  void set_dayTry(int newValue);
  bool isDayTry() const { return dayMaxTry == -1 || dayTry_ > 0; }
  // Time left to the next charge: "mm:ss", or "hh:mm:ss" with the whole hours.
  const std::string& viewTime() const;

  void Initialize();
  void Load();
  void Save();
  void UpdateDayTry();
  bool UpdateCharge();  // true while still refilling
  bool UpdateAll();
  void StopCharge();

  static int TodayNumber();

  template <class F>
  static void Declare(F& f) {
    f.field("key", &TimeItemData::key).field("default_", &TimeItemData::default_).field("max", &TimeItemData::max);
    f.field("dayMaxTry", &TimeItemData::dayMaxTry).field("chargeTime", &TimeItemData::chargeTime);
    f.field("maxCharge", &TimeItemData::maxCharge).field("overMessage", &TimeItemData::overMessage);
  }

 private:
  int value_ = 0;
  int dayTry_ = 0;
};
