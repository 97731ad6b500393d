// The screen (window drawable) size, resolution changes asked by the game,
// the full-screen switch and the sleep time-out. Headless runs keep a virtual
// 1280 by 720 screen.
#pragma once
#include "engine/math/Rect.h"

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return fullScreen_; }
  static Resolution currentResolution() { return {width_, height_, refreshRate_}; }
  // Asks for a new size; the window runner applies it at the next frame, and
  // headless runs at once. Sizes below 1 pixel are refused.
  static void SetResolution(int width, int height, bool fullscreen);
  // The resolution asked for and not yet applied; false when none is pending.
  static bool TakePendingResolution(Resolution& out, bool& fullscreen);
  // The window runner reports the real size.
  static void SetSize(int width, int height);
  // The part of the screen clear of notches and rounded corners, in pixels
  // (origin bottom-left); the whole screen unless a device reports less.
  static Rect safeArea();
  static void set_safeArea(const Rect& r) {
    safeArea_ = r;
    hasSafeArea_ = true;
  }
  static void set_refreshRate(int hz) { refreshRate_ = hz; }
  // Seconds of no input before the screen dims; -1 never, -2 the system setting.
  static int sleepTimeout() { return sleepTimeout_; }
  static void set_sleepTimeout(int s) { sleepTimeout_ = s; }
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  // Whether a window runner applies resolutions (otherwise they apply at once).
  static void set_hasWindow(bool w) { hasWindow_ = w; }
  static void Reset();

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline int refreshRate_ = 60;
  static inline bool fullScreen_ = false;
  static inline int sleepTimeout_ = -2;
  static inline bool hasWindow_ = false;
  static inline bool pending_ = false;
  static inline Resolution pendingResolution_;
  static inline Rect safeArea_;
  static inline bool hasSafeArea_ = false;
  static inline bool pendingFullScreen_ = false;
};

}  // namespace engine
