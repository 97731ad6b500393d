// Guards for numbers read from authored content: a value that would hang a
// loop, divide by zero or allocate without bound is logged with the file (or
// template) and member it came from and replaced by its default.
#pragma once
#include <string>

namespace AuthoredNumber {

// Keeps `value` when it is finite and within lo..hi; otherwise logs
// "<where>: <member> <value> is outside lo..hi; <fallback> is used" and
// takes the fallback. Returns whether the value was kept.
bool Sane(float& value, float lo, float hi, float fallback, const std::string& where, const std::string& member);
bool Sane(int& value, int lo, int hi, int fallback, const std::string& where, const std::string& member);

}  // namespace AuthoredNumber
