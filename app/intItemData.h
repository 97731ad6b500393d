// A saved, bounded integer of the game data (level, coin, oil, ...) that writes
// itself to the guarded store at every change.
#pragma once
#include <string>

class intItemData {
 public:
  std::string key;
  int default_ = 0;
  int max = -1;  // -1: no upper bound
  int different = 0;  // last requested change through the setter
  std::string overMessage;

  int value() const { return value_; }
  void set_value(int newValue);
  // The stored form of a new value: never below 0, and at most `max` unless it is -1.
  static int Bounded(int newValue, int max) { return newValue < 0 ? 0 : (max != -1 && newValue > max ? max : newValue); }
  void Initialize();
  void Load();
  void Save();

  template <class F>
  static void Declare(F& f) {
    f.field("key", &intItemData::key).field("default_", &intItemData::default_).field("max", &intItemData::max);
    f.field("overMessage", &intItemData::overMessage);
  }

 private:
  int value_ = 0;
};
