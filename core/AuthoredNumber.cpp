/*
 * Sends the float and int guards through one template, which leaves a good value untouched and
 * otherwise logs the bad one before overwriting it.
 */
#include "core/AuthoredNumber.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace AuthoredNumber {

namespace {
template <class T>
bool Check(T& value, T lo, T hi, T fallback, const std::string& where, const std::string& member) {
  // Both bounds count as inside: for 0..10 the value 10 is kept and 11 is replaced. The fallback
  // itself is not checked.
  if (std::isfinite(static_cast<double>(value)) && value >= lo && value <= hi) return true;
  engine::Debug::LogError(where + ": " + member + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                          ".." + std::to_string(hi) + "; " + std::to_string(fallback) + " is used");
  value = fallback;
  return false;
}
}  // namespace

bool Sane(float& value, float lo, float hi, float fallback, const std::string& where, const std::string& member) {
  return Check(value, lo, hi, fallback, where, member);
}

bool Sane(int& value, int lo, int hi, int fallback, const std::string& where, const std::string& member) {
  return Check(value, lo, hi, fallback, where, member);
}

}  // namespace AuthoredNumber
