#include "engine/anim/Animation.h"

#include "engine/core/Time.h"

namespace engine {

REGISTER_COMPONENT(Animation);

void Animation::BuildStates() {
  for (auto& c : clips) {
    bool known = false;
    for (auto& s : states_) known = known || s.name == c.name;
    if (!known) states_.push_back({c.name, c.length, 0, 1, 0, false, c.loop});
  }
}

void Animation::Awake() {
  BuildStates();
  if (playAutomatically && !clips.empty()) Play(clips.front().name);
}

void Animation::AddClip(const AnimationClip& clip) {
  clips.push_back(clip);
  BuildStates();
}

AnimationState* Animation::GetState(const std::string& clip) {
  if (states_.size() < clips.size()) BuildStates();
  for (auto& s : states_)
    if (s.name == clip) return &s;
  return nullptr;
}

bool Animation::Play(const std::string& clip) {
  AnimationState* st = GetState(clip);
  if (!st) return false;
  for (auto& s : states_)
    if (&s != st) {
      s.enabled = false;
      s.weight = 0;
    }
  st->enabled = true;
  st->weight = 1;
  return true;
}

void Animation::CrossFade(const std::string& clip, float) { Play(clip); }

void Animation::CrossFadeQueued(const std::string& clip, float fade) {
  if (isPlaying())
    queued_ = clip;
  else
    CrossFade(clip, fade);
}

void Animation::Stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0;
  }
}

void Animation::Stop(const std::string& clip) {
  if (AnimationState* s = GetState(clip)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool Animation::IsPlaying(const std::string& clip) const {
  for (auto& s : states_)
    if (s.name == clip) return s.enabled;
  return false;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s.enabled) return true;
  return false;
}

void Animation::Update() {
  float dt = Time::deltaTime();
  for (auto& s : states_) {
    if (!s.enabled) continue;
    s.time += dt * s.speed;
    if (s.loop && s.length > 0) {
      while (s.time >= s.length) s.time -= s.length;
    } else if (s.speed > 0 && s.time >= s.length) {
      s.time = s.length;
      s.enabled = false;
    }
  }
  if (!queued_.empty() && !isPlaying()) {
    std::string next = std::move(queued_);
    queued_.clear();
    Play(next);
  }
}

}  // namespace engine
