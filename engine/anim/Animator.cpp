/*
 * Steps each enabled animator once per frame and writes its current state's clip to the bones
 * below its object. Awake binds every state's clip into one shared pose, giving a bone table per
 * state; Play only picks the state and rewinds the clock; Advance moves the clock and writes a
 * full-weight sample. SampleAll is the single static handler that drives all registered animators.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

REGISTER_COMPONENT(Animator);

namespace {

using Animators = InstanceRegistry<Animator>;

}  // namespace

void Animator::Awake() {
  curveBones_.assign(states.size(), {});
  for (size_t i = 0; i < states.size(); ++i)
    if (AnimationClip* clip = states[i].clip.get())
      pose_.Bind(transform(), *clip, curveBones_[i], "Animator on \"" + gameObject()->name() + "\"");
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnEnable() {
  Animators::Add(this);
  World::AddHandlerOnce(World::Get().beforeLateUpdateHandlers, &Animator::SampleAll);
}

void Animator::OnDisable() { Animators::Remove(this); }

void Animator::Play(const std::string& state) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name != state) continue;
    if (current_ == static_cast<int>(i)) return;
    current_ = static_cast<int>(i);
    time_ = 0;
    ++changes_;
    return;
  }
  if (std::find(unknown_.begin(), unknown_.end(), state) == unknown_.end()) {
    unknown_.push_back(state);
    Debug::LogError("Animator on \"" + gameObject()->name() + "\" has no state \"" + state + "\"");
  }
}

void Animator::Advance(float dt) {
  // Nothing plays before the first Play; a state added after Awake has no bone table and is
  // skipped too.
  if (current_ < 0 || static_cast<size_t>(current_) >= curveBones_.size()) return;
  const State& s = states[static_cast<size_t>(current_)];
  AnimationClip* clip = s.clip.get();
  if (!clip) return;
  time_ += dt * s.speed;
  float t = time_;
  // For a looping clip of length 0 this gives NaN, which fmin below turns back into the length.
  if (clip->wrapMode == WrapMode::Loop) t = std::fmod(t, clip->length);
  pose_.Begin();
  pose_.Add(*clip, curveBones_[static_cast<size_t>(current_)], std::fmin(t, clip->length), 1);
  pose_.Write();
}

void Animator::SampleAll() {
  float dt = Time::deltaTime();
  auto& animators = Animators::list();
  for (size_t i = 0; i < animators.size(); ++i) animators[i]->Advance(dt);
}

}  // namespace engine
