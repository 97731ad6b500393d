#include "core/TouchController.h"

#include <string>

#include "engine/Debug.h"

void TouchController::ShowTouchStatus() {
  // Built in a local text until the shared text builders land in core.
  std::string line = "[TouchController] (" + std::to_string(touchCount()) + ") ";
  const auto& all = touches();
  for (size_t i = 0; i < all.size(); ++i)
    line += "[" + std::to_string(i) + ":" + engine::TouchPhaseName(all[i].phase) + "] ";
  engine::Debug::Log(line);
}
