// Tweens the object's local scale from one vector to another.
#pragma once
#include "engine/math/Vector.h"
#include "engine/ui/UITweener.h"

namespace engine {

class GameObject;

class TweenScale : public UITweener {
 public:
  Vector3 from;
  Vector3 to;

  Vector3 value() const { return value_; }
  // Starts a one-off tween from the current scale to `to`; a duration of 0 jumps there.
  static TweenScale* Begin(GameObject* go, float duration, const Vector3& to);

  template <class F>
  static void Declare(F& f) {
    UITweener::Declare(f);
    f.field("from", &TweenScale::from);
    f.field("to", &TweenScale::to);
  }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Vector3 value_;
};

}  // namespace engine
