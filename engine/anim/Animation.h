// Legacy clip player: named clips with a length, play states with time and
// speed advanced each frame. Poses that clips drive come with the rider model.
#pragma once
#include <string>
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  template <class F>
  static void Declare(F& f) {
    f.field("name", &AnimationClip::name).field("length", &AnimationClip::length).field("loop", &AnimationClip::loop);
  }
};

struct AnimationState {
  std::string name;
  float length = 1;
  float time = 0;
  float speed = 1;
  float weight = 0;
  bool enabled = false;
  bool loop = false;
  float normalizedTime() const { return length > 0 ? time / length : 0; }
};

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  bool playAutomatically = false;

  template <class F>
  static void Declare(F& f) {
    f.field("clips", &Animation::clips).field("playAutomatically", &Animation::playAutomatically);
  }

  void Awake() override;
  void Update() override;
  // The play state of a clip, or null when there is no clip of that name.
  AnimationState* GetState(const std::string& clip);
  AnimationState* operator[](const std::string& clip) { return GetState(clip); }
  bool Play(const std::string& clip);
  void CrossFade(const std::string& clip, float fadeLength = 0.3f);
  void CrossFadeQueued(const std::string& clip, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& clip);
  bool IsPlaying(const std::string& clip) const;
  bool isPlaying() const;
  void AddClip(const AnimationClip& clip);
  const std::deque<AnimationState>& states() const { return states_; }

 private:
  void BuildStates();
  std::deque<AnimationState> states_;  // stable addresses: callers keep state pointers
  std::string queued_;
};

}  // namespace engine
