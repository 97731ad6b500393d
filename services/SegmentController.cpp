#include "services/SegmentController.h"

REGISTER_COMPONENT(SegmentController);

void SegmentController::Init() {
  for (size_t i = 0; i < segments.size(); ++i) segments[i].index = static_cast<int>(i);
}

SegmentData& SegmentController::GetCurrentSegment() { return segments.empty() ? fallback_ : segments.front(); }
