// Freezes a clip of a legacy animation at a chosen fraction of its length.
#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"

class AnimationTool {
 public:
  static engine::Ref<engine::Animation> _animation;
  static std::string _animationName;
  static engine::AnimationState* _animationState;

  // Shows the pose at fraction t (0 to 1) of the named clip and holds it there.
  static void Motion(engine::Animation* animation, const std::string& animationName, float t);
};
