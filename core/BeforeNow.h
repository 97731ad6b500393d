// Before/now pairs: a value that remembers what it held before the last write
// and whether a write changed it since the change was last asked for.
#pragma once
#include <type_traits>

#include "engine/math/Vector.h"

template <class T>
class BeforeNow {
 public:
  T before{};

  T now() const { return _now; }
  void set_now(const T& v) {
    if (!_isChanged) _isChanged = Differs(v, _now);
    before = _now;
    _now = v;
  }
  // Read-once: asking clears the flag.
  bool isChanged() {
    bool c = _isChanged;
    _isChanged = false;
    return c;
  }
  void Reset() {
    _isChanged = false;
    before = T{};
    _now = T{};
  }

  template <class F>
  static void Declare(F& f) {
    f.field("before", &BeforeNow::before);
    f.field("_now", &BeforeNow::_now);
    f.field("_isChanged", &BeforeNow::_isChanged);
  }

 private:
  static bool Differs(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, engine::Vector3>) {
      // The float nearest 1e-10: smaller moves are noise, not a change.
      return (a - b).sqrMagnitude() >= 9.9999994e-11f;
    } else {
      return a != b;
    }
  }
  T _now{};
  bool _isChanged = false;
};

using floatBeforeNow = BeforeNow<float>;
using intBeforeNow = BeforeNow<int>;
using Vector3BeforeNow = BeforeNow<engine::Vector3>;
