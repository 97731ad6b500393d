// The shop screen.
#pragma once

class UI_Shop {
 public:
  // Factor between a curve value as the shop shows it and the motorbike's
  // curve resistance.
  static inline float SHOW_CURVE_DIV = 10;
  // Seconds in which a sliding menu panel covers its distance (the panels
  // move by clamped linear interpolation with the factor step / this).
  static constexpr float UI_FADE_POSITION_TIME = 0.06f;
};
