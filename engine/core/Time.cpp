/*
 * Picks the delta that fits the running phase and restores the start-up values when World::Reset
 * asks for them.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }

void Time::Reset() {
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  maximumDeltaTime_ = 1.0f / 3.0f;
  frameCount_ = 0;
  time_ = 0;
  unscaledTime_ = 0;
  fixedTime_ = 0;
  inFixedStep_ = false;
}

}  // namespace engine
