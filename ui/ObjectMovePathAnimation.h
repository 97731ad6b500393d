// Moves its object along a path through authored points when it starts.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/tween/Tween.h"

// Holds the authored settings of one path tween, filled in through Declare and read together when
// Start builds the tween, so changing a field after that does not reach it.
class ObjectMovePathAnimation : public engine::Component {
 public:
  static constexpr int PATH_RESOLUTION = 10;
  // List order is the order of travel; empty entries are skipped.
  std::vector<engine::Ref<engine::Transform>> pointTransforms;
  engine::PathType pathType = engine::PathType::CatmullRom;
  engine::PathMode pathMode = engine::PathMode::Full3D;
  float delay = 0;
  float duration = 1;
  engine::Ease ease = engine::Ease::Linear;
  int loop = 1;
  engine::LoopType loopType = engine::LoopType::Restart;
  // Derived by Start, which clears and refills it from pointTransforms, and therefore not declared
  // as an authored field.
  std::vector<engine::Vector3> wayPoints;

  template <class F>
  static void Declare(F& f) {
    f.field("pointTransforms", &ObjectMovePathAnimation::pointTransforms);
    f.field("pathType", &ObjectMovePathAnimation::pathType).field("pathMode", &ObjectMovePathAnimation::pathMode);
    f.field("delay", &ObjectMovePathAnimation::delay).field("duration", &ObjectMovePathAnimation::duration);
    f.field("ease", &ObjectMovePathAnimation::ease).field("loop", &ObjectMovePathAnimation::loop);
    f.field("loopType", &ObjectMovePathAnimation::loopType);
  }
  void Start() override;
};
