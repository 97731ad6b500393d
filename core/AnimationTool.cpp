/*
 * Holds a clip at a chosen pose by playing it, then overwriting its time and setting its speed to
 * zero. The last animation, name and state are kept in statics shared by every caller, and a reset
 * hook clears them.
 */
#include "core/AnimationTool.h"

#include "engine/core/Engine.h"

engine::Ref<engine::Animation> AnimationTool::_animation;
std::string AnimationTool::_animationName;
engine::AnimationState* AnimationTool::_animationState = nullptr;

namespace {
const bool registered = [] {
  engine::AddResetHook([] {
    AnimationTool::_animation = nullptr;
    AnimationTool::_animationName.clear();
    AnimationTool::_animationState = nullptr;
  });
  return true;
}();
}  // namespace

void AnimationTool::Motion(engine::Animation* animation, const std::string& animationName, float t) {
  if (!animation) return;
  // A null state also forces a new lookup, so a clip that was not found is tried again on the next
  // call.
  if (_animation.get() != animation || _animationName != animationName || !_animationState) {
    _animation = animation;
    _animationName = animationName;
    _animationState = animation->GetState(animationName);
  }
  if (!_animationState) return;
  // Playing starts a stopped clip from its beginning: the pose is set after.
  animation->Play(animationName);
  // A 2 second clip at t = 0.25 is held at 0.5 seconds.
  _animationState->time = _animationState->length * t;
  _animationState->speed = 0;
}
