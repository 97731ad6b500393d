// A value that moves between two bounds and turns back at each one.
#pragma once

class floatPingPong {
 public:
  float value = 0;
  float rangeMin = 0;
  float rangeMax = 0;
  float direction = 1;

  void set_range(float r) {
    rangeMax = r;
    rangeMin = -r;
  }
  // The overshoot beyond a bound is dropped, not reflected.
  float Update(float addValue) {
    value += direction * addValue;
    if (value <= rangeMin) {
      value = rangeMin;
      direction = -direction;
    } else if (value >= rangeMax) {
      value = rangeMax;
      direction = -direction;
    }
    return value;
  }
  void Reset() {
    value = 0;
    direction = 1;
  }

  template <class F>
  static void Declare(F& f) {
    f.field("value", &floatPingPong::value);
    f.field("rangeMin", &floatPingPong::rangeMin);
    f.field("rangeMax", &floatPingPong::rangeMax);
    f.field("direction", &floatPingPong::direction);
  }
};
