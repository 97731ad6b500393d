// Tweens the object's local position from one vector to another.
#pragma once
#include "engine/math/Vector.h"
#include "engine/ui/UITweener.h"

namespace engine {

class GameObject;

class TweenPosition : public UITweener {
 public:
  Vector3 from;
  Vector3 to;

  Vector3 value() const { return value_; }
  // Starts a one-off tween from the current position to `to`; a duration of 0 jumps there.
  static TweenPosition* Begin(GameObject* go, float duration, const Vector3& to);

  template <class F>
  static void Declare(F& f) {
    UITweener::Declare(f);
    f.field("from", &TweenPosition::from);
    f.field("to", &TweenPosition::to);
  }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Vector3 value_;
};

}  // namespace engine
