// Moving averages over the last few values, with the window's buffer made once.
#pragma once
#include <type_traits>
#include <vector>

#include "engine/math/Vector.h"

template <class T>
class Average {
 public:
  T value{};

  Average() : Average(5) {}
  // A window below 1 holds nothing: Put then leaves `value` at zero.
  explicit Average(int limit) : _limit(limit > 0 ? limit : 0), _buffer(static_cast<size_t>(_limit)) {}

  T Put(const T& v) {
    if (_limit == 0) return value;
    if (_index < _limit) {
      _buffer[_index] = v;
      ++_index;
      _value = T{};
      for (_f = 0; _f < _index; ++_f) _value += _buffer[_f];
    } else {
      _value = T{};
      for (_f = 1; _f < _limit; ++_f) {
        _buffer[_f - 1] = _buffer[_f];
        _value += _buffer[_f - 1];
      }
      _buffer[_limit - 1] = v;
      _value += v;
    }
    if constexpr (std::is_same_v<T, engine::Vector3>) {
      value = _value / static_cast<float>(_index);
    } else {
      value = _value / static_cast<T>(_index);  // integers truncate toward zero
    }
    return value;
  }
  void Reset() {
    value = T{};
    _index = 0;
  }
  int limit() const { return _limit; }
  int count() const { return _index; }

 private:
  int _limit;
  std::vector<T> _buffer;
  int _index = 0;
  T _value{};
  int _f = 0;
};

using floatAverage = Average<float>;
using intAverage = Average<int>;
using Vector3Average = Average<engine::Vector3>;
