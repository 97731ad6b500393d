// A state-machine animator: named states, each playing a bone clip on the
// object's hierarchy; Play(state) switches to a state at once. Posed once per
// frame with the clip players, before LateUpdate.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class Animator : public Component {
 public:
  struct State {
    std::string name;
    Ref<AnimationClip> clip;  // none: the state holds the pose it finds
    float speed = 1;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &State::name).field("clip", &State::clip).field("speed", &State::speed);
    }
  };

  std::vector<State> states;
  std::string defaultState;

  template <class F>
  static void Declare(F& f) {
    f.field("states", &Animator::states).field("defaultState", &Animator::defaultState);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Switches to the state from its start; the state already playing goes on.
  // An unknown state is logged once and changes nothing.
  void Play(const std::string& state);
  // The state playing, or empty before the first.
  const std::string& currentState() const { return current_ < 0 ? none_ : states[static_cast<size_t>(current_)].name; }
  float stateTime() const { return time_; }
  // How often a state has been entered (a state played again while it plays does not count).
  int stateChanges() const { return changes_; }

  void Advance(float dt);
  static void SampleAll();

 private:
  int current_ = -1;
  float time_ = 0;
  int changes_ = 0;
  std::vector<std::vector<int>> curveBones_;  // per state
  BonePose pose_;
  std::vector<std::string> unknown_;
  static inline const std::string none_;
};

}  // namespace engine
