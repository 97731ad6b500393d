// The segment settings on the application root: the authored list of
// segments, each initialised at start-up with its blocks taken from remote
// configuration where a block's JSON reads. The game always uses the first
// segment; with none authored a built-in segment of code defaults stands.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "services/SegmentData.h"

class SegmentController : public engine::Component {
 public:
  std::vector<SegmentData> segments;
  template <class F>
  static void Declare(F& f) {
    f.field("segments", &SegmentController::segments);
  }

  // Initialises every segment as its own default; called once by the root,
  // before the ad wrapper starts.
  void Init();
  // The first segment (the built-in one, logged, when none is authored).
  SegmentData& GetCurrentSegment();
  // The preference "current_segment" (default 0); writing does not flush.
  static int CurrentSegment();
  static void set_CurrentSegment(int value);
  // Eight developer lines per segment: each block's key, a space, its JSON.
  void ConfigToJson() const;
  void CheckSegment() {}

 private:
  // Puts the built-in segment in place of an empty list, once, with a line.
  void EnsureSegment();
};
