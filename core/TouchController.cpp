/*
 * Logs one line with the touch count and each touch's index and phase; with no touches it still
 * logs the count, 0.
 */
#include "core/TouchController.h"

#include "core/StringBuilderTool.h"
#include "engine/core/Debug.h"

void TouchController::ShowTouchStatus() {
  auto& line = StringBuilderTool::empty().Append("[TouchController] (").Append(touchCount()).Append(") ");
  const auto& all = touches();
  for (size_t i = 0; i < all.size(); ++i)
    line.Append("[").Append(i).Append(":").Append(engine::TouchPhaseName(all[i].phase)).Append("] ");
  engine::Debug::Log(line.ToString());
}
