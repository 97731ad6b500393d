// Formats numbers for display with thousands separators and one decimal.
#pragma once
#include <string>

class DoubleTool {
 public:
  // "1,234", "12.5", "1,234,567.3": one decimal, rounded half away from zero,
  // "," between thousands and "." before the decimal whatever the locale;
  // a trailing ".0" is dropped.
  static std::string ToStringN_(double value);
};
