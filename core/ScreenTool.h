// The screen size the game works with, and pixel positions as fractions of it.
// The input schemes convert touches with it; the settings refresh it after a
// resolution change.
#pragma once
#include <memory>

#include "engine/math/Vector.h"

class ScreenTool {
 public:
  // 0 until the first call of an operation below, which reads the screen
  // size then (not at program start, before the window has its real size).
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
  // The first use makes _preload, whose construction reads the screen size.
  static void Touch();
  static inline bool _touched = false;
  static inline std::unique_ptr<ScreenTool> _preload;
};
