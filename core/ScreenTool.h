// The screen size the game works with, and pixel positions as fractions of it.
// The input schemes convert touches with it; the settings refresh it after a
// resolution change.
#pragma once
#include "engine/Vector.h"

class ScreenTool {
 public:
  static inline int width = 0;
  static inline int height = 0;

  // Reads the current screen size.
  static void Refresh();
  static void Refresh(int width, int height);
  // (x / width, y / height); 0 on an axis whose size is 0, never infinity.
  static engine::Vector2 ToRatio(const engine::Vector2& v);
  static engine::Vector3 ToRatio(const engine::Vector3& v);

 private:
  ScreenTool() { Refresh(); }
  // Made when the program starts, so the size is read before first use.
  static ScreenTool _preload;
};
