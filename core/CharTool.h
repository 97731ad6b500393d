// Reads a single character as a digit value.
#pragma once

class CharTool {
 public:
  // '0'..'9' give 0..9 and '-' gives -1; anything else gives 0.
  static constexpr int ToInteger(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c == '-' ? -1 : 0;
  }
};
