// The current touches as the input schemes read them, and a log line of their phases.
#pragma once
#include <vector>

#include "engine/input/Input.h"

class TouchController {
 public:
  static int touchCount() { return engine::Input::touchCount(); }
  static const std::vector<engine::Touch>& touches() { return engine::Input::touches(); }
  static bool checkTouch() { return touchCount() > 0; }
  // "[TouchController] (n) [0:Began] [1:Moved] ..."
  static void ShowTouchStatus();
};
