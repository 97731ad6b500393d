// Clip player: keyframed bone clips played by name, cross-faded and queued.
// Every playing clip player advances and poses its bones once per frame
// after the routines and before LateUpdate, so game code can pose bones on
// top of a clip in its late step. Clips keep their lengths headless too.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

struct AnimationState {
  std::string name;
  const AnimationClip* clip = nullptr;
  float length = 1;
  float time = 0;
  float speed = 1;
  float weight = 0;
  float targetWeight = 0;
  float fadeSpeed = 0;  // weight per second toward the target; 0 is at once
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<int> curveBones;  // the bone of each curve of the clip
  float normalizedTime() const { return length > 0 ? time / length : 0; }
};

class Animation : public Component {
 public:
  std::vector<Ref<AnimationClip>> clips;
  bool playAutomatically = false;

  template <class F>
  static void Declare(F& f) {
    f.field("clips", &Animation::clips).field("playAutomatically", &Animation::playAutomatically);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The play state of a clip, or null when there is no clip of that name.
  AnimationState* GetState(const std::string& clip);
  AnimationState* operator[](const std::string& clip) { return GetState(clip); }
  // Plays the clip at full weight at once and stops every other; a clip
  // already playing goes on from where it is. False for an unknown clip
  // (logged once per name).
  bool Play(const std::string& clip);
  // Fades the clip in and every other out over fadeLength seconds.
  void CrossFade(const std::string& clip, float fadeLength = 0.3f);
  // Cross-fades to the clip once every clip that plays now is within
  // fadeLength of its end; while a looping clip plays it waits.
  void CrossFadeQueued(const std::string& clip, float fadeLength = 0.3f);
  // Stops every clip and forgets the queue.
  void Stop();
  void Stop(const std::string& clip);
  // A clip is playing from its start until it has stopped or faded out; a
  // queued clip is not playing yet.
  bool IsPlaying(const std::string& clip) const;
  bool isPlaying() const;
  void AddClip(AnimationClip* clip);
  const std::deque<AnimationState>& states() const { return states_; }
  size_t queuedCount() const { return queue_.size(); }

  // One frame of a clip player: times, fades, the queue, then the bones.
  void Advance(float dt);
  // Every enabled clip player; the frame loop's hook.
  static void SampleAll();

 private:
  void BuildStates();
  AnimationState* Known(const std::string& clip);
  void StartQueued();
  std::deque<AnimationState> states_;  // stable addresses: callers keep state pointers
  struct Queued {
    std::string clip;
    float fade = 0;
  };
  std::deque<Queued> queue_;
  BonePose pose_;
  std::vector<std::string> unknown_;  // names already reported
};

}  // namespace engine
