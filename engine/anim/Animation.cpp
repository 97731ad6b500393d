/*
 * Keeps one state per clip name and blends the enabled ones onto the bones. Play, CrossFade and
 * Stop only change times, weights and flags; Advance, reached through SampleAll each frame, moves
 * them on, starts queued fades and writes the pose. The target weight tells a clip that stays from
 * one that is fading out, and the queue relies on that.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

REGISTER_COMPONENT(Animation);

namespace {

using Players = InstanceRegistry<Animation>;

}  // namespace

// Can run again at any time: names that have a state are skipped, so running states are untouched
// and the first clip of a name wins.
void Animation::BuildStates() {
  for (auto& c : clips) {
    AnimationClip* clip = c.get();
    if (!clip) continue;
    bool known = false;
    for (auto& s : states_) known = known || s.name == clip->name();
    if (known) continue;
    AnimationState s;
    s.name = clip->name();
    s.clip = clip;
    // Length and wrap mode are copied, so later changes to the clip do not reach an existing
    // state.
    s.length = clip->length;
    s.wrapMode = clip->wrapMode;
    pose_.Bind(transform(), *clip, s.curveBones, "Animation on \"" + gameObject()->name() + "\"");
    states_.push_back(std::move(s));
  }
}

void Animation::Awake() {
  BuildStates();
  if (playAutomatically && !states_.empty()) Play(states_.front().name);
}

void Animation::OnEnable() {
  Players::Add(this);
  // SampleAll serves every player, so a second copy of the handler would advance them all twice a
  // frame.
  World::AddHandlerOnce(World::Get().beforeLateUpdateHandlers, &Animation::SampleAll);
}

void Animation::OnDisable() { Players::Remove(this); }

void Animation::AddClip(AnimationClip* clip) {
  if (!clip) return;
  clips.push_back(clip);
  BuildStates();
}

AnimationState* Animation::GetState(const std::string& clip) {
  // Catches clips put straight into the public list after Awake.
  if (states_.size() < clips.size()) BuildStates();
  for (auto& s : states_)
    if (s.name == clip) return &s;
  return nullptr;
}

// Used where a clip is to be started; Stop and IsPlaying accept unknown names silently.
AnimationState* Animation::Known(const std::string& clip) {
  AnimationState* st = GetState(clip);
  if (!st && std::find(unknown_.begin(), unknown_.end(), clip) == unknown_.end()) {
    unknown_.push_back(clip);
    Debug::LogError("Animation on \"" + gameObject()->name() + "\" has no clip \"" + clip + "\"");
  }
  return st;
}

bool Animation::Play(const std::string& clip) {
  AnimationState* st = Known(clip);
  if (!st) return false;
  for (auto& s : states_)
    if (&s != st) {
      s.enabled = false;
      s.weight = s.targetWeight = 0;
      s.time = 0;
    }
  if (!st->enabled) st->time = 0;
  st->enabled = true;
  st->weight = st->targetWeight = 1;
  st->fadeSpeed = 0;
  return true;
}

void Animation::CrossFade(const std::string& clip, float fadeLength) {
  AnimationState* st = Known(clip);
  if (!st) return;
  // Zero, negative and NaN lengths all go to Play, which also avoids dividing by zero below.
  if (!(fadeLength > 0)) {
    Play(clip);
    return;
  }
  // With no other clip playing, the fade starts from the pose the bones hold now: from 90 toward
  // 10 degrees, weight 0.5 gives 50.
  pose_.HoldCurrent();
  float speed = 1 / fadeLength;
  for (auto& s : states_) {
    if (&s == st || !s.enabled) continue;
    s.targetWeight = 0;
    s.fadeSpeed = speed;
  }
  // A clip still enabled, even one fading out, keeps its time and weight and simply turns back
  // toward 1.
  if (!st->enabled) {
    st->time = 0;
    st->weight = 0;
    st->enabled = true;
  }
  st->targetWeight = 1;
  st->fadeSpeed = speed;
}

void Animation::CrossFadeQueued(const std::string& clip, float fadeLength) {
  if (!Known(clip)) return;
  queue_.push_back({clip, fadeLength});
  StartQueued();
}

void Animation::StartQueued() {
  if (queue_.empty()) return;
  for (const auto& s : states_) {
    // Clips on their way out do not hold up the queue.
    if (!s.enabled || !(s.targetWeight > 0)) continue;
    if (s.wrapMode != WrapMode::Once) return;  // it never ends
    if (s.length - s.time > queue_.front().fade) return;
  }
  // Moved out first, because pop_front destroys the entry. One entry starts per call; its own clip
  // then holds back the next.
  Queued next = std::move(queue_.front());
  queue_.pop_front();
  CrossFade(next.clip, next.fade);
}

void Animation::Stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0;
    s.weight = s.targetWeight = 0;
  }
  queue_.clear();
}

// Leaves the queue alone, so a waiting clip may start at the next Advance.
void Animation::Stop(const std::string& clip) {
  if (AnimationState* s = GetState(clip)) {
    s->enabled = false;
    s->time = 0;
    s->weight = s->targetWeight = 0;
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

void Animation::Advance(float dt) {
  bool any = false;
  for (auto& s : states_) {
    if (!s.enabled) continue;
    any = true;
    s.time += dt * s.speed;
    if (s.wrapMode == WrapMode::Loop && s.length > 0) s.time = std::fmod(s.time, s.length);
    // A 0.5 s fade has speed 2, so 15 frames of 1/60 s move the weight by 0.5.
    s.weight = s.fadeSpeed > 0 ? Mathf::MoveTowards(s.weight, s.targetWeight, s.fadeSpeed * dt) : s.targetWeight;
  }
  // With nothing to play, the bones are not written and keep whatever pose they have.
  if (!any && queue_.empty()) return;
  StartQueued();
  pose_.Begin();
  // Time is clamped to the length, so a step past the end still shows the last pose.
  for (auto& s : states_)
    if (s.enabled && s.clip) pose_.Add(*s.clip, s.curveBones, std::fmin(s.time, s.length), s.weight);
  pose_.Write();
  // Ended clips are switched off only after the pose is written; doing it earlier would lose their
  // final frame.
  for (auto& s : states_) {
    if (!s.enabled) continue;
    bool ended = s.wrapMode == WrapMode::Once && s.time >= s.length;
    bool faded = !(s.targetWeight > 0) && !(s.weight > 0);
    if (ended || faded) {
      s.enabled = false;
      s.time = 0;
      s.weight = s.targetWeight = 0;
    }
  }
}

void Animation::SampleAll() {
  float dt = Time::deltaTime();
  auto& players = Players::list();
  for (size_t i = 0; i < players.size(); ++i) players[i]->Advance(dt);
}

}  // namespace engine
