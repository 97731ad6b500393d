// An integer bit set; each flag is a bit mask.
#pragma once
#include <initializer_list>

class Flag {
 public:
  int value = 0;

  Flag() = default;
  Flag(std::initializer_list<int> flags) {
    for (int f : flags) value |= f;
  }

  bool Check(int flag) const { return (value & flag) != 0; }
  void Set(int flag) { value |= flag; }
  void Remove(int flag) { value &= ~flag; }

  template <class F>
  static void Declare(F& f) {
    f.field("value", &Flag::value);
  }
};
