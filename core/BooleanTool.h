// Converts between bool and the 1/0 integers used in saved settings.
#pragma once

class BooleanTool {
 public:
  static constexpr int ToInteger(bool b) { return b ? 1 : 0; }
  // Any non-zero value counts as true.
  static constexpr bool Parse(int i) { return i != 0; }
};
