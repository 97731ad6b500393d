// A value that walks toward its target by a fixed step per call.
#pragma once

class floatFollow {
 public:
  float value = 0;
  float target = 0;

  floatFollow() = default;
  explicit floatFollow(float start) : value(start) {}

  // `follow` is the step of this call, not a rate per second.
  float Update(float follow) {
    if (value < target) {
      value += follow;
      _isChanged = true;
      if (value > target) value = target;
    } else if (value > target) {
      value -= follow;
      _isChanged = true;
      if (value < target) value = target;
    }
    return value;
  }
  float Update(float target_, float follow) {
    target = target_;
    return Update(follow);
  }
  bool isChanged() {
    bool c = _isChanged;
    _isChanged = false;
    return c;
  }
  void Reset() {
    _isChanged = false;
    value = 0;
    target = 0;
  }

  template <class F>
  static void Declare(F& f) {
    f.field("value", &floatFollow::value);
    f.field("target", &floatFollow::target);
  }

 private:
  bool _isChanged = false;
};
