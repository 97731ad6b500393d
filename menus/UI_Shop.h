// The shop screen.
#pragma once

class UI_Shop {
 public:
  // Factor between a curve value as the shop shows it and the motorbike's
  // curve resistance.
  static inline float SHOW_CURVE_DIV = 10;
};
